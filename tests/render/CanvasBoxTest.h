#pragma once
// UI drawn on a coloured sky: images placed on a 1080 x 1920 canvas by centre and size in
// canvas units (the fixture's 90 x 160 screen shows the canvas at 1/12 scale).

#include "platform/objects/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {

class CanvasBoxTest : public RenderTest {
 protected:
  static constexpr Color kSky{0, 0, 1, 1};
  static constexpr Color kTint{0, 1, 0, 1};

  void SetUp() override;
  // An image of `sprite` tinted kTint.
  Image& Box(Vector2 center, Vector2 size, const std::string& sprite = "");
  bool Background(int x, int y) const { return Pixel(x, y).Near(kSky, 24); }
  // Pixels of the screen rectangle [x0, x1) x [y0, y1) that are not the sky.
  int Drawn(int x0, int y0, int x1, int y1) const;
};

}  // namespace klonkeroo::test
