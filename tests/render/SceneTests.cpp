// Frames drawn off-screen and checked by their pixels: what the camera shows where, the sky,
// fog, light, lens sizes, blend shapes, particles and text in the world.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialMirror.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kSkyTop{0.2f, 0.4f, 1.0f, 1};
constexpr Color kSkyBottom{1.0f, 0.6f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

TEST_F(RenderTest, ABoxInFrontShowsAtTheCentreWithTheSkyAboveAndBelow) {
  MakeSettings(kWhite, kSkyTop, kSkyBottom);  // full ambient: the box shows its own colour
  MakeCamera();
  MakeMesh("Box", {0, 0, 5}, kRed);
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near(kRed)) << Pixel(width / 2, height / 2);
  // The gradient runs from the bottom colour at the bottom row to the top colour at the top.
  EXPECT_TRUE(Pixel(width / 2, height - 1).Near(kSkyTop, 10)) << Pixel(width / 2, height - 1);
  EXPECT_TRUE(Pixel(width / 2, 0).Near(kSkyBottom, 10)) << Pixel(width / 2, 0);
  // A box behind the camera is not drawn.
  world.Find("Box")->GetTransform().SetPosition({0, 0, -5});
  Draw();
  EXPECT_FALSE(Pixel(width / 2, height / 2).Near(kRed)) << Pixel(width / 2, height / 2);
}

TEST_F(RenderTest, WhatTheCameraMathPlacesOnTheScreenIsWhereTheFrameShowsIt) {
  MakeSettings(kWhite, kBlack, kBlack);
  Camera& camera = MakeCamera({1, 2, -3}, {10, -5, 0});
  const Vector3 target{2.5f, 1.0f, 6.0f};
  MakeMesh("Sphere", target, kRed, {0.3f, 0.3f, 0.3f});
  Draw();
  const Vector3 screen = CameraView::Of(camera, width, height).WorldToScreenPoint(target);
  ASSERT_GT(screen.z, 0.0f);
  EXPECT_TRUE(Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y)).Near(kRed))
      << "at " << screen.x << ", " << screen.y;
  // And the world's right is the screen's right: a left-handed world is not mirrored.
  EXPECT_GT(screen.x, static_cast<float>(width) / 2.0f);
}

TEST_F(RenderTest, FogHidesWhatIsFarAndLeavesWhatIsNear) {
  RenderSettings& settings = MakeSettings(kWhite, kBlack, kBlack);
  const Color fog{0.5f, 0.7f, 0.9f, 1};
  settings.Fog = true;
  settings.FogColor = fog;
  settings.FogStartDistance = 10;
  settings.FogEndDistance = 50;
  MakeCamera();
  MakeMesh("Box", {0, 0, 5}, kRed);
  // Far beyond the fog's end, large enough to fill the same pixels.
  MakeMesh("Box", {0, 2, 200}, kRed, {400, 400, 1});
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near(kRed)) << Pixel(width / 2, height / 2);
  const Rgb far = Pixel(width / 2, height - 10);
  EXPECT_TRUE(far.Near(fog)) << far;
  settings.Fog = false;
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height - 10).Near(kRed)) << Pixel(width / 2, height - 10);
}

// The face of a white box turned to the camera (facing -z), under each light.
struct LightCase {
  const char* Name;
  Color Ambient;
  Color LightColor;
  Vector3 LightEuler;  // yaw 0: shining along +z, onto the face; yaw 180: from in front, away
  Color Emission;
  Color Expected;
};

class LightTest : public RenderTest, public testing::WithParamInterface<LightCase> {};

TEST_P(LightTest, TintsTheLitFace) {
  const LightCase& c = GetParam();
  MakeSettings(c.Ambient, kBlack, kBlack);
  MakeLight(c.LightColor, c.LightEuler);
  MakeCamera();
  GameObject& box = MakeMesh("Box", {0, 0, 5}, kWhite);
  if (c.Emission.a > 0) {
    box.GetComponent<MeshRenderer>()->SharedMaterial()->SetColor(kBlack);
    box.GetComponent<MeshRenderer>()->SharedMaterial()->SetColor("_EmissionColor", c.Emission);
  }
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near(c.Expected)) << Pixel(width / 2, height / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Render, LightTest,
    testing::Values(
        LightCase{"WhiteLight", kBlack, kWhite, {0, 180, 0}, Color::Clear(), kBlack},
        LightCase{"RedLightOnTheFace", kBlack, kRed, {0, 0, 0}, Color::Clear(), kRed},
        LightCase{
            "GreenLightOnTheFace", kBlack, {0, 1, 0, 1}, {0, 0, 0}, Color::Clear(), {0, 1, 0, 1}},
        LightCase{"AmbientOnly",
                  {0.4f, 0.4f, 0.4f, 1},
                  kBlack,
                  {0, 0, 0},
                  Color::Clear(),
                  {0.4f, 0.4f, 0.4f, 1}},
        LightCase{"LightAddsToAmbient",
                  {0.2f, 0.2f, 0.2f, 1},
                  {0.5f, 0.5f, 0.5f, 1},
                  {0, 0, 0},
                  Color::Clear(),
                  {0.7f, 0.7f, 0.7f, 1}},
        LightCase{"EmissionGlowsInTheDark", kBlack, kBlack, {0, 0, 0}, {0, 1, 1, 1}, {0, 1, 1, 1}}),
    CaseName());

TEST_F(RenderTest, ChangingTheLightColourRetintsTheNextFrame) {
  MakeSettings(kBlack, kBlack, kBlack);
  Light& light = MakeLight(kRed, {0, 0, 0});
  MakeCamera();
  MakeMesh("Box", {0, 0, 5}, kWhite);
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near(kRed)) << Pixel(width / 2, height / 2);
  light.Color = {0, 0, 1, 1};
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near({0, 0, 1, 1})) << Pixel(width / 2, height / 2);
}

// A one-metre box whose front face is 4.5 m from the camera, through each lens.
struct LensCase {
  const char* Name;
  bool Orthographic;
  float FieldOfView;
  float OrthographicSize;
  float ExpectedFraction;  // of the screen's height the box covers
};

class LensTest : public RenderTest, public testing::WithParamInterface<LensCase> {};

TEST_P(LensTest, SizesTheBoxOnTheScreen) {
  const LensCase& c = GetParam();
  MakeSettings(kWhite, kBlack, kBlack);
  Camera& camera = MakeCamera();
  camera.Orthographic = c.Orthographic;
  camera.FieldOfView = c.FieldOfView;
  camera.OrthographicSize = c.OrthographicSize;
  MakeMesh("Box", {0, 0, 5}, kRed);
  Draw();
  const float covered =
      static_cast<float>(CountInColumn(width / 2, kRed)) / static_cast<float>(height);
  EXPECT_NEAR(covered, c.ExpectedFraction, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Render, LensTest,
                         testing::Values(
                             // Perspective: 1 / (2 x 4.5 x tan(fov / 2)) of the height.
                             LensCase{"Perspective60", false, 60, 5, 0.19245f},
                             LensCase{"Perspective30", false, 30, 5, 0.41466f},
                             // Orthographic: 1 / (2 x size), whatever the distance.
                             LensCase{"OrthographicSize1", true, 60, 1, 0.5f},
                             LensCase{"OrthographicSize2", true, 60, 2, 0.25f}),
                         CaseName());

TEST_F(RenderTest, BlendShapeWeightsBendTheMesh) {
  MakeSettings(kWhite, kBlack, kBlack);
  Camera& camera = MakeCamera();
  camera.Orthographic = true;
  camera.OrthographicSize = 1;  // one metre is half the screen's height
  GameObject& ball = world.CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 0, 5});
  auto& skin = ball.AddComponent<SkinnedMeshRenderer>();
  auto material = std::make_shared<Material>("Skin");
  material->SetColor(kRed);
  skin.SetSharedMaterial(material);
  Draw();
  const int round = CountInColumn(width / 2, kRed);
  skin.SetBlendShapeWeight(0, 100);  // squashed to half its height
  Draw();
  const int squashed = CountInColumn(width / 2, kRed);
  EXPECT_NEAR(round, height / 2, 3);
  EXPECT_NEAR(squashed, height / 4, 3);
}

TEST_F(RenderTest, AnEffectShowsItsParticlesUntilTheyDie) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& fx = world.CreateObject("Sparks");
  fx.GetTransform().SetPosition({0, 0, 5});
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.StartColor = {1, 1, 0, 1};
  sparks.EndColor = {1, 1, 0, 1};
  sparks.Speed = 0.5f;
  sparks.Size = 0.5f;
  sparks.Lifetime = 0.5f;
  sparks.GravityModifier = 0;
  Draw();
  EXPECT_EQ(CountInRow(height / 2, {1, 1, 0, 1}), 0);
  sparks.Play();
  Draw();
  EXPECT_GT(CountInRow(height / 2, {1, 1, 0, 1}), 0);
  EXPECT_EQ(sparks.Particles().size(), 30u);
  for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60.0);
  Draw();
  EXPECT_TRUE(sparks.Particles().empty());
  EXPECT_EQ(CountInRow(height / 2, {1, 1, 0, 1}), 0);
}

// A screen that covers the view (the loading screen, the shop's backdrop) covers the world's
// see-through effects too: not a pixel of them, nor of the frame's opacity, comes through. The
// frame stays opaque under the effects as under the UI, or a window that blends with the
// desktop would show them through the screen as holes.
TEST_F(RenderTest, AScreenOverTheViewCoversTheEffectsBehindIt) {
  struct Case {
    const char* Name;
    ParticleShape Shape;
    bool Soft;
  };
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  constexpr Color kScreen{0.22f, 0.12f, 0.42f, 1};
  for (const Case& c : {Case{"hearts", ParticleShape::Heart, false},
                        Case{"confetti", ParticleShape::Confetti, false},
                        Case{"smoke", ParticleShape::Square, true}}) {
    GameObject& fx = world.CreateObject(c.Name);
    fx.GetTransform().SetPosition({0, 0, 3});
    auto& effect = fx.AddComponent<ParticleSystem>();
    effect.StartColor = {1, 0.4f, 0.6f, 0.6f};
    effect.EndColor = {1, 0.4f, 0.6f, 0.6f};
    effect.Shape = c.Shape;
    effect.Soft = c.Soft;
    effect.Speed = 0.3f;
    effect.Size = 0.6f;
    effect.GravityModifier = 0;
    effect.Play();
    Draw();
    ASSERT_LT(CountInRow(height / 2, kBlack), width) << c.Name << ": the effect is not in view";
    const auto opaque = [&] {
      int seeThrough = 0;
      for (std::size_t i = 3; i < pixels.size(); i += 4) seeThrough += pixels[i] < 255 ? 1 : 0;
      return seeThrough;
    };
    EXPECT_EQ(opaque(), 0) << c.Name << ": pixels the effect left see-through in the world";
    GameObject& screen = CanvasRect({540, 960}, {1080, 1920});
    screen.AddComponent<Image>().Color = kScreen;
    Draw();
    EXPECT_EQ(CountInRow(height / 2, kScreen), width) << c.Name;
    EXPECT_EQ(CountInColumn(width / 2, kScreen), height) << c.Name;
    EXPECT_EQ(opaque(), 0) << c.Name << ": pixels of the screen the effect shows through";
    world.Destroy(fx);
    world.Destroy(*canvas);
    canvas = nullptr;
    engine.Frame(1.0 / 60.0);
  }
}

// The pool switches an effect off after its lifetime and on again for the next blow.
TEST_F(RenderTest, AnEffectPlaysEachTimeItsObjectComesOn) {
  GameObject& fx = world.CreateObject("Sparks");
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.PlayOnAwake = true;
  fx.SetActive(false);
  fx.SetActive(true);
  EXPECT_EQ(sparks.PlayCount(), 1);
  fx.SetActive(false);
  fx.SetActive(true);
  EXPECT_EQ(sparks.PlayCount(), 2);
  EXPECT_TRUE(sparks.IsPlaying());
}

// Fire and smoke are soft round blobs: lit at the middle, clear at the corners of their square.
TEST_F(RenderTest, SoftParticlesAreRoundBlobs) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& fx = world.CreateObject("Fire");
  fx.GetTransform().SetPosition({0, 0, 2});
  auto& fire = fx.AddComponent<ParticleSystem>();
  fire.StartColor = {1, 1, 0, 1};
  fire.EndColor = {1, 1, 0, 1};
  fire.Count = 1;
  fire.Speed = 0.0f;
  fire.Size = 1.0f;
  fire.GravityModifier = 0;
  fire.Soft = true;
  fire.Play();
  Draw();
  const int across = CountInRow(height / 2, {1, 1, 0, 1});
  fire.Soft = false;
  Draw();
  const int square = CountInRow(height / 2, {1, 1, 0, 1});
  const int squareTop = CountInRow(height / 2 + square / 2 - 2, {1, 1, 0, 1});
  fire.Soft = true;
  Draw();
  const int softTop = CountInRow(height / 2 + square / 2 - 2, {1, 1, 0, 1});
  EXPECT_GT(square, 10);
  EXPECT_GT(squareTop, square / 2) << "a square is as wide at its top";
  EXPECT_LT(softTop, squareTop / 4) << "a blob is not";
  EXPECT_LE(across, square);
}

// Hearts: two lobes with a notch between them at the top, narrowing to a point at the bottom.
TEST_F(RenderTest, HeartParticlesHaveTwoLobesAndAPoint) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& fx = world.CreateObject("Hearts");
  fx.GetTransform().SetPosition({0, 0, 2});
  auto& hearts = fx.AddComponent<ParticleSystem>();
  hearts.StartColor = {1, 0, 1, 1};
  hearts.EndColor = {1, 0, 1, 1};
  hearts.Count = 1;
  hearts.Speed = 0.0f;
  hearts.Size = 1.0f;
  hearts.GravityModifier = 0;
  hearts.Play();
  Draw();
  const int square = CountInRow(height / 2, {1, 0, 1, 1});
  ASSERT_GT(square, 40);
  hearts.Shape = ParticleShape::Heart;
  Draw();
  const auto row = [&](float local) {
    return height / 2 + static_cast<int>((local - 0.5f) * static_cast<float>(square));
  };
  const auto lit = [&](float across, float up) {
    return Pixel(width / 2 + static_cast<int>(across * static_cast<float>(square)), row(up))
        .Near({1, 0, 1, 1});
  };
  EXPECT_FALSE(lit(0.0f, 0.92f)) << "the notch between the lobes";
  EXPECT_TRUE(lit(-0.25f, 0.92f)) << "the left lobe";
  EXPECT_TRUE(lit(0.25f, 0.92f)) << "the right lobe";
  EXPECT_TRUE(lit(0.0f, 0.5f));
  EXPECT_LT(CountInRow(row(0.1f), {1, 0, 1, 1}), square / 3) << "the point";
  EXPECT_GT(CountInRow(row(0.6f), {1, 0, 1, 1}), square * 3 / 4) << "the body";
}

// Confetti: strips of several colours that turn as they go and, held back by the air, sink far
// slower than the same burst without drag.
TEST_F(RenderTest, ConfettiTumblesInSeveralColoursAndDriftsDown) {
  const auto burst = [&](const char* name, ParticleShape shape, float drag) -> ParticleSystem& {
    GameObject& fx = world.CreateObject(name);
    auto& system = fx.AddComponent<ParticleSystem>();
    system.Shape = shape;
    system.Drag = drag;
    system.Spin = 8.0f;
    system.Lifetime = 5.0f;
    system.Play();
    return system;
  };
  ParticleSystem& confetti = burst("Confetti", ParticleShape::Confetti, 3.0f);
  ParticleSystem& plain = burst("Plain", ParticleShape::Square, 0.0f);
  std::vector<float> startAngles;
  for (const ParticleSystem::Particle& p : confetti.Particles()) startAngles.push_back(p.Angle);
  for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60.0);
  ASSERT_EQ(confetti.Particles().size(), 30u);
  float sinking = 0.0f;
  float falling = 0.0f;
  int turned = 0;
  std::set<std::tuple<float, float, float>> colours;
  std::set<int> flips;
  for (std::size_t i = 0; i < confetti.Particles().size(); ++i) {
    const ParticleSystem::Particle& p = confetti.Particles()[i];
    sinking = std::min(sinking, p.Velocity.y);
    falling = std::max(falling, -plain.Particles()[i].Velocity.y);
    turned += std::abs(p.Angle - startAngles[i]) > 0.5f ? 1 : 0;
    const Color c = confetti.ColorOf(p);
    colours.insert({c.r, c.g, c.b});
    flips.insert(static_cast<int>(ParticleSystem::FlipOf(p) * 10.0f));
  }
  EXPECT_GT(sinking, -9.81f / 3.0f - 0.5f) << "no faster than the air lets it";
  EXPECT_GT(falling, 9.0f) << "without drag the same burst falls fast";
  EXPECT_GT(turned, 20);
  EXPECT_GE(colours.size(), 4u);
  EXPECT_GE(flips.size(), 4u) << "strips show different sides of their flip";
}

// Sparks are streaks along their motion: drawn at the same width, a stretched burst lights far
// more of the screen than the same burst of dots.
TEST_F(RenderTest, StretchedParticlesAreDrawnAlongTheirMotion) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& fx = world.CreateObject("Sparks");
  fx.GetTransform().SetPosition({0, 0, 4});
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.StartColor = {1, 1, 0, 1};
  sparks.EndColor = {1, 1, 0, 1};
  sparks.Speed = 6.0f;
  sparks.Size = 0.04f;
  sparks.Lifetime = 1.0f;
  sparks.GravityModifier = 0;
  sparks.Play();
  for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60.0);
  const auto lit = [&] {
    Draw();
    int count = 0;
    for (int y = 0; y < height; ++y) count += CountInRow(y, {1, 1, 0, 1});
    return count;
  };
  const int dots = lit();
  sparks.Stretch = 0.05f;  // 30 cm behind each spark
  const int streaks = lit();
  EXPECT_GT(dots, 0);
  EXPECT_GT(streaks, dots * 3);
}

TEST_F(RenderTest, TextInTheWorldFacesTheCameraAtItsPlace) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& label = world.CreateObject("Damage");
  label.GetTransform().SetPosition({0, 0, 5});
  auto& text = label.AddComponent<TextMesh>();
  text.SetText("HIT");
  text.Color = {1, 1, 0, 1};
  text.CharacterSize = 1.0f;
  Draw();
  // A line one metre high at 5 m: about a fifth of the screen's height, around the middle.
  int lit = 0, outside = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool yellow = !Pixel(x, y).Near(kBlack, 40);
      const bool near = std::abs(y - height / 2) < height / 8;
      (near ? lit : outside) += yellow ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(outside, 0);
  text.SetText("");
  Draw();
  EXPECT_EQ(CountInRow(height / 2, {1, 1, 0, 1}), 0);
}

// The parts of a figure take up its body's change of materials, the first frame after it, a part
// switched off at the time as soon as it comes back on; until then each keeps its own.
TEST_F(RenderTest, FigurePartsFollowTheirBodysMaterials) {
  const auto material = [](const char* name) { return std::make_shared<Material>(name); };
  auto& body = world.CreateObject("Body").AddComponent<MeshRenderer>();
  body.SetSharedMaterial(material("Shirt"));
  const auto part = [&](const char* name) -> MeshRenderer& {
    GameObject& object = world.CreateObject(name);
    auto& own = object.AddComponent<MeshRenderer>();
    own.SetSharedMaterial(material("Face"));
    object.AddComponent<MaterialMirror>().Source = &body;
    return own;
  };
  MeshRenderer& head = part("Head");
  MeshRenderer& hand = part("Hand");
  engine.Frame(1.0 / 60.0, false);
  EXPECT_EQ(head.SharedMaterial()->Name(), "Face");

  hand.GetGameObject().SetActive(false);
  const auto dead = material("Dead");
  body.SetSharedMaterial(dead);
  engine.Frame(1.0 / 60.0, false);
  EXPECT_EQ(head.SharedMaterial(), dead);
  EXPECT_EQ(hand.SharedMaterial()->Name(), "Face");
  hand.GetGameObject().SetActive(true);
  engine.Frame(1.0 / 60.0, false);
  EXPECT_EQ(hand.SharedMaterial(), dead);
}

}  // namespace
}  // namespace klonkeroo::test
