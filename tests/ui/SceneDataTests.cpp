// Scene files reach the layout fields of canvases and rectangles and the touch flags of
// graphics, and a laid-out file resolves like one built in code.

#include <gtest/gtest.h>

#include <optional>

#include "platform/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

constexpr const char* kHud = R"({"objects": [
  {"id": "Hud", "components": [{"type": "Canvas", "fields": {
    "ReferenceResolution": [1000, 2000, 0], "ScaleMode": "ConstantPixelSize", "SortOrder": 3}}]},
  {"id": "Bar", "parent": "Hud", "components": [
    {"type": "RectTransform", "fields": {"AnchorMin": [0, 1, 0], "AnchorMax": [1, 1, 0],
      "Pivot": [0.5, 1, 0], "AnchoredPosition": [0, -10, 0], "SizeDelta": [-100, 200, 0]}},
    {"type": "RawImage", "fields": {"RaycastTarget": false}}]},
  {"id": "Money", "parent": "Bar", "components": [
    {"type": "RectTransform", "fields": {"SizeDelta": [300, 100, 0]}},
    {"type": "Text", "fields": {"Text": "120", "RaycastTarget": false}}]}
]})";

TEST_F(UiTest, SceneFilesSetTheLayoutFieldsAndTouchFlags) {
  assets.Write("scenes/Hud.json", kHud);
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Hud");
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  GameObject* hud = world.Find("Hud");
  GameObject* bar = world.Find("Hud/Bar");
  GameObject* money = world.Find("Hud/Bar/Money");
  ASSERT_TRUE(hud && bar && money);

  const Canvas& canvas = *hud->GetComponent<Canvas>();
  EXPECT_EQ(canvas.ReferenceResolution, (Vector2{1000, 2000}));
  EXPECT_EQ(canvas.ScaleMode, CanvasScaleMode::ConstantPixelSize);
  EXPECT_EQ(canvas.SortOrder, 3);
  const RectTransform& rect = *bar->GetComponent<RectTransform>();
  EXPECT_EQ(rect.AnchorMin, (Vector2{0, 1}));
  EXPECT_EQ(rect.AnchorMax, (Vector2{1, 1}));
  EXPECT_EQ(rect.Pivot, (Vector2{0.5f, 1}));
  EXPECT_FALSE(bar->GetComponent<RawImage>()->RaycastTarget);
  EXPECT_FALSE(money->GetComponent<Text>()->RaycastTarget);

  // Bar: 900 wide, 200 high, its top 10 below the canvas top; Money centred in it.
  EXPECT_EQ(UiLayout::CanvasRect(*bar), (UiRect{{50, 1790}, {900, 200}}));
  EXPECT_EQ(UiLayout::CanvasRect(*money), (UiRect{{350, 1840}, {300, 100}}));
  // One pixel per unit, the 1000 x 2000 canvas centred on a 1200 x 2000 screen.
  EXPECT_EQ(UiLayout::ScreenRect(*money, 1200, 2000), (UiRect{{450, 1840}, {300, 100}}));
  // Neither graphic catches touches.
  EXPECT_EQ(UiHitTest::Pick(world, {600, 1890}, 1200, 2000), nullptr);
}

}  // namespace
}  // namespace klonkeroo::test
