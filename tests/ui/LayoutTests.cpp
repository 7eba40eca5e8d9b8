// Layout of rectangles on the canvas and of the canvas on the screen, against hand-computed
// rectangles.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/objects/GameObject.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/UiLayout.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

constexpr float kTolerance = 1e-3f;

// Stops at a missing rectangle before it is dereferenced. The ASSERT ends only this helper, so the
// test goes on to its next check.
void ExpectRect(const std::optional<UiRect>& actual, UiRect expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->Min.x, expected.Min.x, kTolerance);
  EXPECT_NEAR(actual->Min.y, expected.Min.y, kTolerance);
  EXPECT_NEAR(actual->Size.x, expected.Size.x, kTolerance);
  EXPECT_NEAR(actual->Size.y, expected.Size.y, kTolerance);
}

struct RectCase {
  std::string Name;
  // Brace lists in the cases fill this in the order AnchorMin, AnchorMax, Pivot, AnchoredPosition,
  // SizeDelta. UiRect takes the lower-left corner and then the size.
  RectPlacement Spec;
  UiRect Expected;  // on the 1080 x 1920 canvas
};

class RectOnCanvas : public UiTest, public testing::WithParamInterface<RectCase> {};

TEST_P(RectOnCanvas, ResolvesToTheHandComputedRectangle) {
  GameObject& canvas = MakeCanvas();
  GameObject& element = MakeRect(canvas, "Element", GetParam().Spec);
  ExpectRect(UiLayout::CanvasRect(element), GetParam().Expected);
}

// The size is the span between the anchors plus SizeDelta, and the pivot sits at its fraction of
// that span plus AnchoredPosition. For PartialStretch the anchors span x 270 to 810, so the width
// is 540 + 20 = 560 and the left edge 270 + 10 = 280. For OffCentrePivot the pivot is at (640,
// 760), so the corner is (640 - 0.25 * 400, 760 - 0.75 * 800) = (540, 160).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectOnCanvas,
    testing::Values(RectCase{"CentredDefault", {}, {{490, 910}, {100, 100}}},
                    RectCase{"BottomLeftCorner",
                             {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 50}},
                             {{20, 30}, {200, 50}}},
                    RectCase{"TopRightCorner",
                             {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 100}},
                             {{770, 1810}, {300, 100}}},
                    RectCase{"FullStretch",
                             {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                             {{0, 0}, {1080, 1920}}},
                    RectCase{"StretchInset",
                             {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}},
                             {{20, 50}, {1040, 1820}}},
                    RectCase{"TopBar",
                             {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 150}},
                             {{0, 1750}, {1080, 150}}},
                    RectCase{"OffCentrePivot",
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, -200}, {400, 800}},
                             {{540, 160}, {400, 800}}},
                    RectCase{"PartialStretch",
                             {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {10, 10}, {20, 0}},
                             {{280, 10}, {560, 960}}}),
    CaseName());

struct MappingCase {
  std::string Name;
  CanvasScaleMode Mode;
  int Width;
  int Height;
  // Screen pixels per canvas unit. Offset is the screen position of the canvas's lower-left
  // corner, and it is negative where the canvas is larger than the screen.
  float Scale;
  Vector2 Offset;
};

// Needs no engine, as the mapping is computed from the mode and the two sizes alone.
class CanvasOnScreen : public testing::TestWithParam<MappingCase> {};

TEST_P(CanvasOnScreen, ScalesAndCentresTheReferenceCanvas) {
  const MappingCase& c = GetParam();
  const CanvasMapping m = CanvasMapping::For(c.Mode, {1080, 1920}, c.Width, c.Height);
  // Tighter than the other checks because the scale is multiplied by up to 1920, where an error of
  // 1e-6 already grows to about 0.002 pixels.
  EXPECT_NEAR(m.Scale, c.Scale, 1e-6f);
  EXPECT_NEAR(m.Offset.x, c.Offset.x, kTolerance);
  EXPECT_NEAR(m.Offset.y, c.Offset.y, kTolerance);
  // The far corner lands where the scale and offset put it, and maps back.
  const Vector2 corner = m.ToScreen(Vector2{1080, 1920});
  EXPECT_NEAR(corner.x, c.Offset.x + 1080 * c.Scale, kTolerance);
  EXPECT_NEAR(corner.y, c.Offset.y + 1920 * c.Scale, kTolerance);
  // With no screen the scale is 0 and every point lands on the offset, so there is no way back to
  // canvas units.
  if (c.Scale > 0) {
    const Vector2 back = m.ToCanvas(corner);
    EXPECT_NEAR(back.x, 1080, kTolerance);
    EXPECT_NEAR(back.y, 1920, kTolerance);
  }
}

// Fit takes the smaller ratio. Landscape has 1920 / 1080 = 1.78 and 1080 / 1920 = 0.5625, so the
// canvas is 607.5 wide and (1920 - 607.5) / 2 = 656.25 is left on each side. ConstantPixelSize
// keeps scale 1 and still centres, so the 1920 high canvas starts at (1080 - 1920) / 2 = -420.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasOnScreen,
    testing::Values(MappingCase{"ExactFit", CanvasScaleMode::Fit, 1080, 1920, 1.0f, {0, 0}},
                    MappingCase{"HalfSize", CanvasScaleMode::Fit, 540, 960, 0.5f, {0, 0}},
                    MappingCase{"TallPortrait", CanvasScaleMode::Fit, 1080, 2400, 1.0f, {0, 240}},
                    MappingCase{"WidePortrait", CanvasScaleMode::Fit, 1200, 1920, 1.0f, {60, 0}},
                    MappingCase{
                        "Landscape", CanvasScaleMode::Fit, 1920, 1080, 0.5625f, {656.25f, 0}},
                    MappingCase{"NoScreen", CanvasScaleMode::Fit, 0, 0, 0.0f, {0, 0}},
                    MappingCase{"PixelSizeLandscape",
                                CanvasScaleMode::ConstantPixelSize,
                                1920,
                                1080,
                                1.0f,
                                {420, -420}}),
    CaseName());

TEST_F(UiTest, ScreenRectAppliesTheCanvasMapping) {
  GameObject& canvas = MakeCanvas();
  // Its corner is at canvas (490, 910), so on screen x is 656.25 + 490 * 0.5625 = 931.875 and y is
  // 910 * 0.5625 = 511.875.
  GameObject& box = MakeBox(canvas, "Box", {0, 0}, {100, 100});
  // Landscape: scale 0.5625, left bar 656.25 wide.
  ExpectRect(UiLayout::ScreenRect(box, 1920, 1080), {{931.875f, 511.875f}, {56.25f, 56.25f}});
  ExpectRect(UiLayout::ScreenRect(canvas, 1920, 1080), {{656.25f, 0}, {607.5f, 1080}});
}

TEST_F(UiTest, NestedRectsResolveAgainstTheirParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeRect(canvas, "Panel", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 300}});
  // Stretched over the panel with a SizeDelta of -20, which takes 10 off each side around the
  // centre pivot: 680 becomes 690 and the width 400 becomes 380. The dot then starts 5 further in
  // from this corner, not from the panel's.
  GameObject& inset = MakeRect(panel, "Inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  GameObject& dot = MakeRect(inset, "Dot", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}});
  ExpectRect(UiLayout::CanvasRect(panel), {{680, 1620}, {400, 300}});
  ExpectRect(UiLayout::CanvasRect(inset), {{690, 1630}, {380, 280}});
  ExpectRect(UiLayout::CanvasRect(dot), {{695, 1635}, {10, 10}});
}

TEST_F(UiTest, ObjectWithoutRectTransformFillsItsParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeBox(canvas, "Panel", {100, 0}, {200, 400});
  // Has no RectTransform, so it takes over the panel's rectangle whole and its child anchors to
  // the panel's corner through it.
  GameObject& group = world.CreateObject("Group", &panel.GetTransform());
  GameObject& corner = MakeRect(group, "Corner", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
  ExpectRect(UiLayout::CanvasRect(group), {{540, 760}, {200, 400}});
  ExpectRect(UiLayout::CanvasRect(corner), {{540, 760}, {10, 10}});
}

TEST_F(UiTest, TransformScaleScalesAboutThePivotAndCarriesToChildren) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeBox(canvas, "Panel", {0, 0}, {200, 200});
  // The pivot is the panel's centre at (540, 960), so doubling moves the edges from 440 and 640
  // out to 340 and 740.
  panel.GetTransform().SetLocalScale({2, 2, 1});
  GameObject& badge = MakeRect(panel, "Badge", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
  ExpectRect(UiLayout::CanvasRect(panel), {{340, 760}, {400, 400}});
  // Its top-right corner stays on the scaled panel's top-right corner, at twice its size.
  ExpectRect(UiLayout::CanvasRect(badge), {{640, 1060}, {100, 100}});
}

TEST_F(UiTest, TransformPositionMovesTheElement) {
  GameObject& canvas = MakeCanvas();
  GameObject& box = MakeBox(canvas, "Box", {10, 0}, {100, 100});
  // Adds to AnchoredPosition instead of replacing it: x keeps its offset of 10, giving 540 + 10 -
  // 50 = 500. The box now reaches y 2010, past the canvas top, and its rectangle is not clipped.
  box.GetTransform().SetLocalPosition({0, 1000, 0});
  ExpectRect(UiLayout::CanvasRect(box), {{500, 1910}, {100, 100}});
}

TEST_F(UiTest, ObjectOutsideAnyCanvasHasNoRect) {
  GameObject& loose = world.CreateObject("Loose");
  // A RectTransform alone is not enough: without a canvas above it there is nothing to resolve
  // against, so the result is empty rather than a default rectangle.
  loose.AddComponent<RectTransform>();
  EXPECT_FALSE(UiLayout::CanvasRect(loose).has_value());
  EXPECT_EQ(UiLayout::RootCanvasOf(loose), nullptr);
}

std::vector<std::string> Names(const std::vector<UiElement>& elements) {
  std::vector<std::string> names;
  for (const UiElement& e : elements) names.push_back(e.Object->Name());
  return names;
}

TEST_F(UiTest, DrawListOrdersCanvasesBySortOrderThenHierarchy) {
  // Created first but with the higher order, so it must come after B and C. Those two share order
  // 0 and keep the order in which they were created.
  GameObject& a = MakeCanvas("A", 1);
  MakeBox(a, "A1", {0, 0}, {10, 10});
  GameObject& b = MakeCanvas("B", 0);
  GameObject& b1 = MakeBox(b, "B1", {0, 0}, {10, 10});
  MakeBox(b1, "B1a", {0, 0}, {10, 10});
  MakeBox(b, "B2", {0, 0}, {10, 10});
  // Inactive objects are left out of the list, just as everything under the disabled canvas Off
  // is.
  MakeBox(b, "B3", {0, 0}, {10, 10}).SetActive(false);
  GameObject& inner = MakeBox(b, "Inner", {0, 0}, {10, 10});
  inner.AddComponent<Canvas>().SortOrder = -5;  // lays out as an element of B
  MakeCanvas("C", 0);
  GameObject& off = MakeCanvas("Off", 2);
  off.GetComponent<Canvas>()->SetEnabled(false);
  MakeBox(off, "OffChild", {0, 0}, {10, 10});

  const std::vector<UiElement> list = UiLayout::DrawList(world, 1080, 1920);
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"B", "B1", "B1a", "B2", "Inner", "C", "A", "A1"}));
  // The canvas stored with each element must agree with a separate lookup from its object,
  // including for Inner, which carries a Canvas of its own.
  for (const UiElement& e : list) {
    EXPECT_EQ(e.RootCanvas, UiLayout::RootCanvasOf(*e.Object)) << e.Object->Name();
  }
}

}  // namespace
}  // namespace klonkeroo::test
