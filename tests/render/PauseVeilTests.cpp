// The veil the window shows while the game is paused: the frame dimmed, "tap to continue" in
// the middle, and gone again once cleared.

#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

class PauseVeilTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeSettings(kWhite, kWhite, kWhite);
  }
  // Pixels of the rows [y0, y1) as bright as the undimmed sky: the letters.
  int Bright(int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x) n += Pixel(x, y).R > 200 ? 1 : 0;
    }
    return n;
  }
};

TEST_F(PauseVeilTest, DimsTheFrameAndWritesInItsMiddleUntilCleared) {
  GlRenderer& gl = renderer->Renderer();
  gl.SetOverlay("tap to continue");
  Draw();
  EXPECT_TRUE(Pixel(2, 2).Near({0.4f, 0.4f, 0.4f, 1}, 10)) << "the sky dimmed: " << Pixel(2, 2);
  EXPECT_GT(Bright(70, 90), 20) << "letters about the middle";
  EXPECT_EQ(Bright(0, 65) + Bright(95, height), 0) << "and nowhere else";
  EXPECT_EQ(pixels[(static_cast<std::size_t>(2) * width + 2) * 4 + 3], 255)
      << "screenshots stay opaque";
  gl.ClearOverlay();
  Draw();
  EXPECT_TRUE(Pixel(2, 2).Near(kWhite)) << Pixel(2, 2);
  EXPECT_EQ(Bright(0, height), width * height);
}

}  // namespace
}  // namespace klonkeroo::test
