// Generated sprites on screen: rounded panels keep their corners at any width, circles are
// round, icons stay in their rectangle, tints colour them, and a wrong name is reported once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/events/EventLog.h"
#include "platform/render/SpriteGenerator.h"
#include "tests/render/CanvasBoxTest.h"

namespace klonkeroo::test {
namespace {

using SpriteDrawTest = CanvasBoxTest;

TEST_F(SpriteDrawTest, ARoundedPanelLeavesItsCornersClearAndTintsItsMiddle) {
  // 480 x 480 units with 120-unit corners: 40 x 40 pixels from (25, 60), corners 10 pixels.
  Image& panel = Box({540, 960}, {480, 480}, "rounded:120");
  Draw();
  for (auto [x, y] : {std::pair{25, 60}, {64, 60}, {25, 99}, {64, 99}}) {
    EXPECT_TRUE(Background(x, y)) << "corner " << x << "," << y << ": " << Pixel(x, y);
  }
  EXPECT_TRUE(Pixel(45, 80).Near(kTint)) << Pixel(45, 80);
  EXPECT_TRUE(Pixel(25, 80).Near(kTint)) << "the straight edges are full: " << Pixel(25, 80);
  panel.Color = {0, 1, 0, 0.5f};
  Draw();
  EXPECT_TRUE(Pixel(45, 80).Near({0, 0.5f, 0.5f, 1}))
      << "the tint's alpha shows the sky: " << Pixel(45, 80);
}

class SlicedCornerTest : public SpriteDrawTest {
 public:
  // Sky pixels in the lower-left and upper-right 12 x 12 corner blocks of a rectangle.
  int Gaps(int x0, int y0, int x1, int y1) const {
    return (144 - Drawn(x0, y0, x0 + 12, y0 + 12)) + (144 - Drawn(x1 - 12, y1 - 12, x1, y1));
  }
};

TEST_F(SlicedCornerTest, AStretchedRoundedPanelKeepsCornersOfTheSameRadius) {
  Box({540, 1440}, {480, 480}, "rounded:120");  // 40 x 40 pixels from (25, 100)
  Box({540, 480}, {960, 480}, "rounded:120");   // 80 x 40 pixels from (5, 20)
  Draw();
  const int square = Gaps(25, 100, 65, 140);
  const int wide = Gaps(5, 20, 85, 60);
  // A 10-pixel corner leaves (1 - pi / 4) x 100 = 21 pixels outside it in each block; some 14
  // of them are wholly clear of the anti-aliased rim. Unsliced, the wide corners would be twice
  // as wide.
  EXPECT_NEAR(square, 28, 6);
  EXPECT_NEAR(wide, square, 2) << "stretching widens the middle, not the corners";
  EXPECT_TRUE(Pixel(45, 21).Near(kTint)) << "the stretched middle is full: " << Pixel(45, 21);
}

TEST_F(SpriteDrawTest, ACircleIsRound) {
  // 960 x 960 units: 80 x 80 pixels from (5, 40), centre (45, 80), radius 40.
  Box({540, 960}, {960, 960}, "circle");
  Draw();
  int wrong = 0;
  for (int y = 40; y < 120; ++y) {
    for (int x = 5; x < 85; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - 45.0f, static_cast<float>(y) + 0.5f - 80.0f);
      if (d < 38.0f && !Pixel(x, y).Near(kTint)) ++wrong;
      if (d > 41.5f && !Background(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

class IconTest : public SpriteDrawTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(IconTest, DrawsAShapeInsideItsRectangleOnly) {
  Box({540, 960}, {480, 480}, std::string(GetParam()));  // 40 x 40 pixels from (25, 60)
  Draw();
  const int inside = Drawn(25, 60, 65, 100);
  EXPECT_GT(inside, 200) << "a visible shape";
  EXPECT_LT(inside, 1500) << "a shape, not a filled square";
  EXPECT_EQ(Drawn(0, 0, width, height), inside) << "nothing outside the rectangle";
}

INSTANTIATE_TEST_SUITE_P(Render, IconTest, testing::ValuesIn(SpriteGenerator::IconNames()),
                         [](const testing::TestParamInfo<std::string_view>& icon) {
                           std::string name(icon.param.substr(icon.param.find(':') + 1));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(SpriteDrawTest, AnUnknownSpriteIsReportedOnceAndDrawnFlat) {
  EventLog errors;
  Debug::SetErrorEvents(&errors);
  Box({540, 960}, {480, 480}, "rounded:nine");
  Draw();
  Draw();
  Debug::SetErrorEvents(nullptr);
  ASSERT_EQ(errors.OfType("error").size(), 1u);
  EXPECT_EQ(Drawn(25, 60, 65, 100), 1600) << "a flat square, corners and all";
  EXPECT_TRUE(Pixel(25, 60).Near(kTint));
}

}  // namespace
}  // namespace klonkeroo::test
