// Soft shadows under lifted things, and bars over enemies drawn under the hit effects.

#include <gtest/gtest.h>

#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

class ShadowTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    physics = PhysicsWorld::Install(engine);
  }
  void TearDown() override { physics.reset(); }

  // A static white slab whose top is at y = 0, lit flat.
  GameObject& Floor() {
    GameObject& floor = MakeMesh("Box", {0, -0.5f, 0}, kWhite, {40, 1, 40});
    floor.AddComponent<BoxCollider>();
    return floor;
  }
  // Something at `at` with a shadow of radius 0.5.
  BlobShadow& Thing(const Vector3& at) {
    GameObject& thing = world.CreateObject("Thing");
    thing.GetTransform().SetPosition(at);
    return thing.AddComponent<BlobShadow>();
  }
  // A 20 cm box collider at `at`, on a body held still when `body`.
  GameObject& Block(const std::string& name, const Vector3& at, bool body,
                    Transform* parent = nullptr) {
    GameObject& block = world.CreateObject(name, parent);
    block.GetTransform().SetPosition(at);
    block.AddComponent<BoxCollider>().Size = {0.2f, 0.2f, 0.2f};
    if (body) block.AddComponent<Rigidbody>().UseGravity = false;
    return block;
  }
  // Lets the physics take in what was made or moved.
  void Step() { physics->Step(1.0f / 60.0f); }

  std::unique_ptr<PhysicsWorld> physics;
};

struct LiftCase {
  const char* Name;
  float Height;  // of the object above the floor
  float Radius;  // expected, of 0.5 at rest
  float Alpha;   // expected, of 0.55 at rest
};

void PrintTo(const LiftCase& lift, std::ostream* out) {
  *out << lift.Name;
}

class ShadowLift : public ShadowTest, public testing::WithParamInterface<LiftCase> {};

TEST_P(ShadowLift, LiesOnTheGroundUnderTheObjectShrinkingAndFadingWithHeight) {
  Floor();
  BlobShadow& shadow = Thing({2, GetParam().Height, -1});
  Step();
  const auto spot = shadow.Find();
  if (GetParam().Alpha == 0.0f) {
    EXPECT_FALSE(spot);
    return;
  }
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->Center.x, 2.0f, 1e-3f);
  EXPECT_NEAR(spot->Center.z, -1.0f, 1e-3f);
  EXPECT_NEAR(spot->Center.y, 0.02f, 1e-3f);  // just above the floor, whatever the height
  EXPECT_NEAR(spot->Normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(spot->Radius, GetParam().Radius, 1e-3f);
  EXPECT_NEAR(spot->Alpha, GetParam().Alpha, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ShadowLift,
                         testing::Values(LiftCase{"OnTheGround", 0.0f, 0.5f, 0.55f},
                                         LiftCase{"OneAndAHalfMetresUp", 1.5f, 0.375f, 0.1375f},
                                         LiftCase{"ThreeMetresUp", 3.0f, 0.0f, 0.0f},
                                         LiftCase{"TenMetresUp", 10.0f, 0.0f, 0.0f}),
                         [](const auto& tested) { return std::string(tested.param.Name); });

TEST_F(ShadowTest, FollowsItsPointAndMeasuresFromItsRestingHeight) {
  Floor();
  BlobShadow& shadow = Thing({0, 0, 0});
  GameObject& pelvis = world.CreateObject("Pelvis", &shadow.GetGameObject().GetTransform());
  pelvis.GetTransform().SetPosition({1, 1.0f, 3});
  shadow.Follow = &pelvis.GetTransform();
  shadow.RestHeight = 1.0f;
  Step();
  auto spot = shadow.Find();
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->Center.x, 1.0f, 1e-3f);
  EXPECT_NEAR(spot->Center.z, 3.0f, 1e-3f);
  EXPECT_NEAR(spot->Alpha, shadow.Opacity, 1e-3f);
  pelvis.SetActive(false);  // the skin not worn casts nothing
  EXPECT_FALSE(shadow.Find());
}

TEST_F(ShadowTest, AScaledUpFigureStandsTallerAndCastsAWiderShadow) {
  Floor();
  BlobShadow& shadow = Thing({0, 0, 0});
  shadow.GetGameObject().GetTransform().SetLocalScale({2.5f, 2.5f, 2.5f});
  GameObject& pelvis = world.CreateObject("Pelvis", &shadow.GetGameObject().GetTransform());
  pelvis.GetTransform().SetLocalPosition({0, 1.0f, 0});
  shadow.Follow = &pelvis.GetTransform();
  shadow.RestHeight = 1.0f;
  Step();
  const auto spot = shadow.Find();
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->Radius, 1.25f, 1e-3f);
  EXPECT_NEAR(spot->Alpha, shadow.Opacity, 1e-3f);  // its pelvis 2.5 m up is at rest
}

TEST_F(ShadowTest, FallsOnStaticSceneryNotOnBodiesOrTheObjectsOwnColliders) {
  Floor();
  BlobShadow& shadow = Thing({0, 2.0f, 0});
  // Its own static part just under it and a body passing below are not ground.
  Block("Part", {0, 1.8f, 0}, false, &shadow.GetGameObject().GetTransform());
  Block("Ball", {0, 1.2f, 0}, true);
  // A crate under it is scenery like the floor: the shadow lies on its top.
  GameObject& crate = MakeMesh("Box", {0, 0.25f, 0}, kWhite, {1, 0.5f, 1});
  crate.AddComponent<BoxCollider>();
  Step();
  auto spot = shadow.Find();
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->Center.y, 0.52f, 1e-3f);  // on the crate's top
  crate.GetTransform().SetPosition({5, 0.25f, 0});
  Step();
  spot = shadow.Find();
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->Center.y, 0.02f, 1e-3f);
}

// Drawing asks for the ground and must not change what the next step does: the ray sees the
// world as the last step left it.
TEST_F(ShadowTest, TheGroundIsSeenAsTheLastStepLeftIt) {
  BlobShadow& shadow = Thing({0, 1.0f, 0});
  Step();
  Floor();
  EXPECT_FALSE(shadow.Find());
  Step();
  EXPECT_TRUE(shadow.Find());
}

TEST_F(ShadowTest, DarkensTheFloorUnderTheObjectLessAsItRises) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera({0, 6, 0}, {90, 0, 0});  // straight down
  Floor();
  BlobShadow& shadow = Thing({0, 0.2f, 0});
  shadow.Radius = 1.5f;
  shadow.Opacity = 0.8f;
  Step();
  Draw();
  const Rgb underLow = Pixel(width / 2, height / 2);
  const Rgb away = Pixel(2, 2);
  EXPECT_GT(away.R, underLow.R + 120) << away << " vs " << underLow;
  shadow.GetGameObject().GetTransform().SetPosition({0, 2.0f, 0});
  Step();
  Draw();
  const Rgb underHigh = Pixel(width / 2, height / 2);
  EXPECT_GT(underHigh.R, underLow.R + 100) << underHigh << " vs " << underLow;
  EXPECT_LT(underHigh.R + 5, away.R) << underHigh << " vs " << away;
}

// A bar floating over an enemy must not hide the sparks of the blow that lands on it.
TEST_F(RenderTest, CanvasesBehindEffectsAreDrawnUnderParticlesOthersOverThem) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& fx = world.CreateObject("Sparks");
  fx.GetTransform().SetPosition({0, 0, 2});
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.StartColor = sparks.EndColor = {0, 1, 0, 1};
  sparks.Count = 1;
  sparks.Speed = 0.0f;
  sparks.Size = 1.0f;
  sparks.GravityModifier = 0;
  sparks.Play();
  CanvasRect({540, 960}, {1080, 1920}).AddComponent<RawImage>().Color = {1, 0, 0, 1};
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near({1, 0, 0, 1})) << Pixel(width / 2, height / 2);
  const int calls = DrawCalls();
  canvas->GetComponent<Canvas>()->BehindEffects = true;
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near({0, 1, 0, 1})) << Pixel(width / 2, height / 2);
  EXPECT_TRUE(Pixel(2, 2).Near({1, 0, 0, 1})) << Pixel(2, 2);  // the bar still shows round them
  EXPECT_EQ(DrawCalls(), calls);                               // the same batches, in another order
}

}  // namespace
}  // namespace klonkeroo::test
