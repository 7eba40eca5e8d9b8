// The UI drawn over the scene: labels in a real font, image fills, tints, draw order and the
// letterbox bars.

#include <gtest/gtest.h>

#include <future>

#include "platform/engine/Debug.h"
#include "platform/objects/Transform.h"
#include "platform/render/ButtonTint.h"
#include "platform/render/FontRaster.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

// Draws UI elements through the offscreen renderer and reads the pixels back. The fixture makes
// the scene black, so a lit pixel comes from the UI, and tests place elements in units of a 1080 x
// 1920 canvas but check them in screen pixels, 12 units to a pixel, with y counted upwards.
// Changes to a component show only after another Draw, so each check of a new state draws first.
// The font tests at the end need neither the fixture nor a frame.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

class UiDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeSettings(kBlack, kBlack, kBlack);  // a black background: anything drawn shows
  }
  GameObject& Box(Vector2 center, Vector2 size) { return CanvasRect(center, size); }
  // Pixels of the screen rectangle (in screen pixels) that are not black.
  int Lit(int x0, int y0, int x1, int y1) const {
    // The upper bounds are exclusive, so Lit(10, 100, 80, 140) covers exactly 70 x 40 pixels.
    // Near's tolerance of 20 keeps almost black pixels out of the count.
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += Pixel(x, y).Near(kBlack, 20) ? 0 : 1;
    }
    return n;
  }
};

TEST_F(UiDrawTest, ALabelDrawsLettersInsideItsRectangleOnly) {
  // A label over the upper half, 840 x 480 canvas units: 70 x 40 pixels from (10, 100).
  GameObject& label = Box({540, 1440}, {840, 480});
  label.AddComponent<Text>().SetText("Klonk");
  label.GetComponent<Text>()->Color = kWhite;
  Draw();
  const int inside = Lit(10, 100, 80, 140);
  EXPECT_GT(inside, 100) << "the letters cover part of the label";
  EXPECT_LT(inside, 70 * 40) << "and not all of it: they are glyphs, not a block";
  // Stops five rows short of the label's lower edge at row 100.
  EXPECT_EQ(Lit(0, 0, width, 95), 0) << "nothing below the label";
  label.GetComponent<Text>()->SetText("");
  Draw();
  EXPECT_EQ(Lit(0, 0, width, height), 0);
}

struct FillCase {
  const char* Name;
  float Fill;
  int LitColumns;  // of the image's 60 pixel columns
};

class FillTest : public UiDrawTest, public testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillsTheImageFromTheLeft) {
  // 720 x 240 canvas units: 60 x 20 pixels from (15, 70).
  GameObject& bar = Box({540, 960}, {720, 240});
  Image& image = bar.AddComponent<Image>();
  image.Color = kGreen;
  image.SetFillAmount(GetParam().Fill);
  Draw();
  // Row 80 runs through the middle of the bar's rows 70 to 89. The whole screen row is counted, so
  // green outside the image would show up as well: a fill of 0.25 must give 15 of the 60 columns
  // and nothing more.
  EXPECT_EQ(CountInRow(80, kGreen), GetParam().LitColumns);
  if (GetParam().LitColumns > 0) {
    EXPECT_TRUE(Pixel(15, 80).Near(kGreen)) << "the fill starts at the left edge";
  }
}

INSTANTIATE_TEST_SUITE_P(Render, FillTest,
                         testing::Values(FillCase{"Full", 1.0f, 60}, FillCase{"Half", 0.5f, 30},
                                         FillCase{"Quarter", 0.25f, 15},
                                         FillCase{"Empty", 0.0f, 0}),
                         CaseName());

TEST_F(UiDrawTest, LaterElementsDrawOverEarlierOnesAndButtonsShowTheirState) {
  // The back square covers pixels 15 to 74 across and the front one 35 to 54, so x = 45 lies in
  // both and x = 20 only in the back one.
  GameObject& back = Box({540, 960}, {720, 720});
  back.AddComponent<Image>().Color = {1, 0, 0, 1};
  GameObject& front = Box({540, 960}, {240, 240});
  front.AddComponent<Image>().Color = kGreen;
  front.AddComponent<Button>();
  ButtonTint& tint = front.AddComponent<ButtonTint>();
  tint.SelectedColor = {0, 0, 1, 1};
  Draw();
  EXPECT_TRUE(Pixel(45, 80).Near(kGreen)) << Pixel(45, 80);
  EXPECT_TRUE(Pixel(20, 80).Near({1, 0, 0, 1})) << Pixel(20, 80);
  // The handlers are called directly, so this tests the tint's states and not how a pointer finds
  // the button.
  front.GetComponent<ButtonTint>()->OnPointerClick({{45, 80}});
  Draw();
  EXPECT_TRUE(Pixel(45, 80).Near({0, 0, 1, 1})) << "a click selects: " << Pixel(45, 80);
  tint.OnPointerDown({{45, 80}});
  Draw();
  EXPECT_TRUE(Pixel(45, 80).Near(tint.PressedColor)) << "held down: " << Pixel(45, 80);
  // Released before it is disabled, so that the last frame shows the selected blue, dimmed from 1
  // to 0.5, and not the pressed colour.
  tint.OnPointerUp({{45, 80}});
  front.GetComponent<Button>()->Interactable = false;
  tint.OnPointerClick({{45, 80}});
  EXPECT_TRUE(tint.Selected) << "a greyed-out button does not toggle";
  Draw();
  EXPECT_TRUE(Pixel(45, 80).Near({0, 0, 0.5f, 1}))
      << "greyed out at half brightness: " << Pixel(45, 80);
}

TEST_F(UiDrawTest, NothingIsDrawnOnTheLetterboxBars) {
  // On a wide 320 x 160 screen the 1080 x 1920 canvas is 90 pixels wide, centred.
  renderer.reset();
  // The engine's screen size and the new renderer must both use the changed width, and the old
  // renderer is gone before its successor is installed.
  width = 320;
  engine.SetScreenSize(width, height);
  std::string error;
  renderer = OffscreenRenderer::Install(engine, width, height, &error);
  ASSERT_NE(renderer, nullptr) << error;
  // At 12 units to a pixel this is 333 pixels wide, more than the 320 of the screen, so without
  // clipping it would cover both bars. The canvas itself spans columns 115 to 204.
  GameObject& wide = Box({540, 960}, {4000, 400});  // far wider than the canvas
  wide.AddComponent<Image>().Color = kWhite;
  Draw();
  EXPECT_EQ(CountInRow(80, kWhite), 90);
  EXPECT_TRUE(Pixel(160, 80).Near(kWhite));
  EXPECT_FALSE(Pixel(10, 80).Near(kWhite)) << "left bar";
  EXPECT_FALSE(Pixel(310, 80).Near(kWhite)) << "right bar";
}

TEST(RenderFont, AMissingFontIsRefusedWithItsName) {
  gl::FontAtlas atlas;
  std::string error;
  EXPECT_FALSE(atlas.Load("/nonexistent/NoSuch.ttf", &error));
  EXPECT_NE(error.find("NoSuch.ttf"), std::string::npos) << error;
  EXPECT_FALSE(atlas.Loaded());
}

// Rasterised on a thread while the window opens, the glyphs are the ones made in place.
TEST(RenderFont, TheGlyphsRasterisedMeanwhileAreTheGlyphsMadeInPlace) {
  // Started before the rasterising in place, so that the two can overlap; get() then waits for the
  // result.
  std::future<FontRaster> meanwhile = RasterizeUiFontMeanwhile();
  const FontRaster inPlace = RasterizeFont(kUiFont);
  const FontRaster other = meanwhile.get();
  EXPECT_EQ(other.Width, inPlace.Width);
  EXPECT_EQ(other.Height, inPlace.Height);
  // Comparing the character table as well as the pixels makes sure that glyphs are also looked up
  // in the same places.
  EXPECT_EQ(other.Pixels, inPlace.Pixels);
  EXPECT_EQ(other.Chars, inPlace.Chars);
}

}  // namespace
}  // namespace klonkeroo::test
