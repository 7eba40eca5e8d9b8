/*
 * Gives UI pixel tests a scene with one flat sky colour and images in a contrasting tint. Drawn
 * then counts the pixels that differ from that sky, so a frame has to be drawn first.
 */
#include "tests/render/CanvasBoxTest.h"

#include "platform/objects/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace klonkeroo::test {

void CanvasBoxTest::SetUp() {
  RenderTest::SetUp();
  MakeSettings(kSky, kSky, kSky);
}

Image& CanvasBoxTest::Box(Vector2 center, Vector2 size, const std::string& sprite) {
  Image& image = CanvasRect(center, size).AddComponent<Image>();
  image.Color = kTint;
  image.Sprite = Sprite(sprite);
  return image;
}

int CanvasBoxTest::Drawn(int x0, int y0, int x1, int y1) const {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += Background(x, y) ? 0 : 1;
  }
  return n;
}

}  // namespace klonkeroo::test
