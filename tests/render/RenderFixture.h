#pragma once
// An engine with the renderer drawing off-screen into a small portrait surface, helpers that
// build lit scenes in code, and pixel reads of the frame drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/objects/World.h"
#include "platform/render/OffscreenRenderer.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
class Camera;
class RenderSettings;
class Light;
}  // namespace klonkeroo

namespace klonkeroo::test {

struct Rgb {
  int R = 0, G = 0, B = 0;
  bool Near(const Color& c, int tolerance = 6) const;
};
std::ostream& operator<<(std::ostream& out, const Rgb& p);

class RenderTest : public testing::Test {
 protected:
  static constexpr int kWidth = 90;
  static constexpr int kHeight = 160;

  RenderTest();
  void SetUp() override;

  // A camera at `position` looking along +z (the world's forward).
  Camera& MakeCamera(Vector3 position = Vector3::Zero(), const Vector3& euler = Vector3::Zero());
  RenderSettings& MakeSettings(const Color& ambient, const Color& skyTop, const Color& skyBottom);
  Light& MakeLight(const Color& color, const Vector3& euler);
  GameObject& MakeMesh(const std::string& mesh, const Vector3& position, const Color& color,
                       const Vector3& scale = Vector3::One());
  // A rectangle on a 1080 x 1920 canvas (made on first use), by its centre and size in canvas
  // units; the 90 x 160 screen shows the canvas at 1/12 scale.
  GameObject& CanvasRect(Vector2 center, Vector2 size);

  // Draws one frame of the engine and reads it back.
  void Draw();
  Rgb Pixel(int x, int y) const;
  // How many pixels of the column (or row) are near `color`.
  int CountInColumn(int x, const Color& color) const;
  int CountInRow(int y, const Color& color) const;
  int DrawCalls() const { return renderer->Renderer().DrawCalls(); }

  TempDirectory assets;
  Engine engine;
  World& world;
  std::unique_ptr<OffscreenRenderer> renderer;
  std::vector<std::uint8_t> pixels;
  GameObject* canvas = nullptr;
  int width = kWidth;
  int height = kHeight;
};

}  // namespace klonkeroo::test
