/*
 * Builds small scenes in code, draws them off-screen and hands back the pixels for tests to
 * compare. The constructor prepares the assets and the engine, SetUp installs the renderer, the
 * Make helpers and CanvasRect fill the world, and Draw copies a frame into `pixels`. Pixel and the
 * counting helpers read that copy, so they need a Draw first and show scene changes only after
 * another one.
 */
#include "tests/render/RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screenshot.h"

namespace klonkeroo::test {
namespace {

const std::filesystem::path& PreparedAssets(const TempDirectory& assets) {
  RegisterRenderTypes();
  assets.Write("project.json", R"({"tags": ["MainCamera"], "layers": {}})");
  return assets.Path();
}

// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5, then 128.
int Channel(float v) {
  return static_cast<int>(v * 255.0f + 0.5f);
}

}  // namespace

bool Rgb::Near(const Color& c, int tolerance) const {
  return std::abs(R - Channel(c.r)) <= tolerance && std::abs(G - Channel(c.g)) <= tolerance &&
         std::abs(B - Channel(c.b)) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& p) {
  return out << "rgb(" << p.R << ", " << p.G << ", " << p.B << ")";
}

RenderTest::RenderTest() : engine(PreparedAssets(assets)), world(engine.GetWorld()) {}

void RenderTest::SetUp() {
  world.ProjectTags().AddTag("MainCamera");
  // The screen and the surface take the same size, which Pixel also uses as its row length.
  engine.SetScreenSize(width, height);
  std::string error;
  renderer = OffscreenRenderer::Install(engine, width, height, &error);
  ASSERT_NE(renderer, nullptr) << error;
}

Camera& RenderTest::MakeCamera(Vector3 position, const Vector3& euler) {
  GameObject& object = world.CreateObject("Camera");
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetEulerAngles(euler);
  return object.AddComponent<Camera>();
}

RenderSettings& RenderTest::MakeSettings(const Color& ambient, const Color& skyTop,
                                         const Color& skyBottom) {
  auto& settings = world.CreateObject("Settings").AddComponent<RenderSettings>();
  settings.AmbientColor = ambient;
  auto sky = std::make_shared<Material>("Sky");
  sky->SetColor(RenderSettings::kSkyTop, skyTop);
  sky->SetColor(RenderSettings::kSkyBottom, skyBottom);
  settings.Skybox = sky;
  return settings;
}

Light& RenderTest::MakeLight(const Color& color, const Vector3& euler) {
  GameObject& object = world.CreateObject("Sun");
  object.GetTransform().SetEulerAngles(euler);
  Light& light = object.AddComponent<Light>();
  light.Color = color;
  return light;
}

GameObject& RenderTest::MakeMesh(const std::string& mesh, const Vector3& position,
                                 const Color& color, const Vector3& scale) {
  GameObject& object = world.CreateObject(mesh);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(scale);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.Mesh = mesh;
  // A new material per call, so recolouring one mesh leaves the others alone.
  auto material = std::make_shared<Material>(mesh + " look");
  material->SetColor(color);
  renderer.SetSharedMaterial(material);
  return object;
}

void RenderTest::Draw() {
  // Also moves the world on by a sixtieth of a second, so particles age with each Draw.
  engine.Frame(1.0 / 60.0);
  pixels = ReadPixels(renderer->Surface());
}

Rgb RenderTest::Pixel(int x, int y) const {
  // Four bytes per pixel, row 0 at the bottom: (45, 80) at width 90 starts at byte 28980.
  // Coordinates must lie within the surface.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

int RenderTest::CountInColumn(int x, const Color& color) const {
  int n = 0;
  for (int y = 0; y < height; ++y) n += Pixel(x, y).Near(color) ? 1 : 0;
  return n;
}

int RenderTest::CountInRow(int y, const Color& color) const {
  int n = 0;
  for (int x = 0; x < width; ++x) n += Pixel(x, y).Near(color) ? 1 : 0;
  return n;
}

GameObject& RenderTest::CanvasRect(Vector2 center, Vector2 size) {
  // A test that destroys the canvas must reset this pointer to null before calling again.
  if (canvas == nullptr) {
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  GameObject& object = world.CreateObject("Box", &canvas->GetTransform());
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors on one corner make SizeDelta the full size and measure the position from that
  // corner.
  rect.AnchorMin = rect.AnchorMax = {0, 0};
  rect.AnchoredPosition = center;
  rect.SizeDelta = size;
  return object;
}

}  // namespace klonkeroo::test
