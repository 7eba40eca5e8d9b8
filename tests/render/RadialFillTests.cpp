// Fills that sweep round (timers) or grow from either side (bars), read at the middle of each
// quarter of a square image.

#include <gtest/gtest.h>

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "tests/render/CanvasBoxTest.h"

namespace klonkeroo::test {
namespace {

struct SweepCase {
  const char* Name;
  FillMethod Method;
  FillOrigin Origin;
  bool Clockwise;
  float Amount;
  // Which quarters show: top right, top left, bottom left, bottom right.
  bool Shown[4];
};

class SweepTest : public CanvasBoxTest, public testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, ShowsTheQuartersTheSweepHasPassed) {
  // 960 x 960 units: 80 x 80 pixels centred on (45, 80); quarters read 20 pixels off centre.
  Image& image = Box({540, 960}, {960, 960});
  image.FillMethod = GetParam().Method;
  image.FillOrigin = GetParam().Origin;
  image.FillClockwise = GetParam().Clockwise;
  image.SetFillAmount(GetParam().Amount);
  Draw();
  const std::pair<int, int> quarters[4] = {{65, 100}, {25, 100}, {25, 60}, {65, 60}};
  const char* names[4] = {"top right", "top left", "bottom left", "bottom right"};
  for (int q = 0; q < 4; ++q) {
    const auto [x, y] = quarters[q];
    EXPECT_EQ(Pixel(x, y).Near(kTint), GetParam().Shown[q]) << names[q] << ": " << Pixel(x, y);
    EXPECT_EQ(Background(x, y), !GetParam().Shown[q]) << names[q] << ": " << Pixel(x, y);
  }
}

constexpr FillMethod kRadial = FillMethod::Radial360;
constexpr FillMethod kBar = FillMethod::Horizontal;

INSTANTIATE_TEST_SUITE_P(
    Render, SweepTest,
    testing::Values(
        // A quarter clockwise from twelve o'clock reaches three o'clock.
        SweepCase{"QuarterClockwiseFromTop",
                  kRadial,
                  FillOrigin::Top,
                  true,
                  0.25f,
                  {true, false, false, false}},
        // Anticlockwise the same quarter lies to the left of twelve.
        SweepCase{"QuarterAnticlockwiseFromTop",
                  kRadial,
                  FillOrigin::Top,
                  false,
                  0.25f,
                  {false, true, false, false}},
        // Half a turn from the top covers the right side.
        SweepCase{"HalfClockwiseFromTop",
                  kRadial,
                  FillOrigin::Top,
                  true,
                  0.5f,
                  {true, false, false, true}},
        // From three o'clock clockwise the first quarter is below it.
        SweepCase{"QuarterClockwiseFromRight",
                  kRadial,
                  FillOrigin::Right,
                  true,
                  0.25f,
                  {false, false, false, true}},
        // From six o'clock clockwise it runs up the left.
        SweepCase{"QuarterClockwiseFromBottom",
                  kRadial,
                  FillOrigin::Bottom,
                  true,
                  0.25f,
                  {false, false, true, false}},
        // From nine o'clock clockwise it runs over the top left.
        SweepCase{"QuarterClockwiseFromLeft",
                  kRadial,
                  FillOrigin::Left,
                  true,
                  0.25f,
                  {false, true, false, false}},
        // Three quarters anticlockwise from nine o'clock leave only the top left out.
        SweepCase{"ThreeQuartersAnticlockwiseFromLeft",
                  kRadial,
                  FillOrigin::Left,
                  false,
                  0.75f,
                  {true, false, true, true}},
        // A full sweep is the whole image, an empty one nothing.
        SweepCase{"FullSweep", kRadial, FillOrigin::Top, true, 1.0f, {true, true, true, true}},
        SweepCase{"EmptySweep", kRadial, FillOrigin::Top, true, 0.0f, {false, false, false, false}},
        // A bar grows from the left unless its origin is Right.
        SweepCase{
            "HalfBarFromTheLeft", kBar, FillOrigin::Top, true, 0.5f, {false, true, true, false}},
        SweepCase{"HalfBarFromTheRight",
                  kBar,
                  FillOrigin::Right,
                  true,
                  0.5f,
                  {true, false, false, true}}),
    CaseName());

TEST_F(CanvasBoxTest, ASweptRoundedPanelIsCutNotSqueezed) {
  // A bar half full keeps the left corners of the whole panel and shows no right corners.
  Image& image = Box({540, 960}, {960, 480}, "rounded:120");  // 80 x 40 pixels from (5, 60)
  image.SetFillAmount(0.5f);
  Draw();
  EXPECT_TRUE(Background(5, 60)) << "the left corner is round: " << Pixel(5, 60);
  EXPECT_TRUE(Pixel(44, 60).Near(kTint))
      << "the cut edge is straight, where the middle was: " << Pixel(44, 60);
  EXPECT_TRUE(Background(46, 80)) << "past the cut: " << Pixel(46, 80);
}

TEST(RenderFillFields, SceneFilesSetHowAnImageFills) {
  RegisterUiTypes();
  const ComponentType* type = TypeRegistry::Global().Find("Image");
  ASSERT_NE(type, nullptr);
  const FieldInfo* method = type->FindField("FillMethod");
  const FieldInfo* origin = type->FindField("FillOrigin");
  const FieldInfo* clockwise = type->FindField("FillClockwise");
  ASSERT_TRUE(method != nullptr && origin != nullptr && clockwise != nullptr);
  EXPECT_EQ(method->Enum, TypeRegistry::Global().FindEnum<FillMethod>());
  EXPECT_EQ(origin->Enum, TypeRegistry::Global().FindEnum<FillOrigin>());
  Image image;
  EXPECT_TRUE(method->Set(image, 0, FieldValue(std::int32_t{1})));
  EXPECT_TRUE(origin->Set(image, 0, FieldValue(std::int32_t{3})));
  EXPECT_TRUE(clockwise->Set(image, 0, FieldValue(false)));
  EXPECT_EQ(image.FillMethod, FillMethod::Radial360);
  EXPECT_EQ(image.FillOrigin, FillOrigin::Left);
  EXPECT_FALSE(image.FillClockwise);
}

}  // namespace
}  // namespace klonkeroo::test
