// Sprite names: which ones draw a picture, and what a picture holds, before any of it reaches
// the GPU.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteGenerator.h"

namespace klonkeroo {
namespace {

// Checks sprite pictures in memory, straight from SpriteGenerator::Generate, which takes a name
// and gives back an empty optional when it refuses it. A picture is rows of four-byte RGBA texels,
// and its shape lies in the fourth byte, so most checks compare that coverage at chosen points or
// across whole pictures. Alpha does no bounds check: callers first make sure that the picture
// exists and keep x and y inside its width and height.
int Alpha(const SpritePicture& p, int x, int y) {
  return p.Rgba[(static_cast<std::size_t>(y) * p.Width + x) * 4 + 3];
}

class RefusedSpriteName : public testing::TestWithParam<const char*> {};

TEST_P(RefusedSpriteName, DrawsNothing) {
  EXPECT_FALSE(SpriteGenerator::Generate(GetParam()).has_value());
}

// The numbers sit just outside the accepted ranges: 0 and 257 for rounded, where 1 and 256 are
// drawn, and 0 and 51 for ring, where 50 is. A colour suffix needs exactly six hex digits, so
// five, seven and "gg0000" are refused, and a good suffix does not rescue an unknown or empty
// shape. Names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Render, RefusedSpriteName,
                         testing::Values("", "rounded", "rounded:", "rounded:0", "rounded:257",
                                         "rounded:12px", "ring", "ring:0", "ring:51", "circle:3",
                                         "glow:1", "icon:", "icon:cat", "Circle", "square",
                                         "circle#", "circle#12345", "circle#1234567",
                                         "circle#gg0000", "cat#ff0000", "#ff0000"));

TEST(RenderSpriteGenerator, EveryNamedSpriteIsAWhitePictureWithSomeCoverage) {
  std::vector<std::string> names = {"rounded:1", "rounded:256", "circle",  "ring:10",
                                    "ring:50",   "glow",        "gradient"};
  // Icons come from the generator's own list, so one added there is tested here too.
  for (std::string_view icon : SpriteGenerator::IconNames()) names.emplace_back(icon);
  for (const std::string& name : names) {
    const auto picture = SpriteGenerator::Generate(name);
    ASSERT_TRUE(picture.has_value()) << name;
    // This has to stop the test on a mismatch, because the loops below index the bytes by width
    // and height.
    ASSERT_EQ(picture->Rgba.size(), static_cast<std::size_t>(picture->Width) * picture->Height * 4)
        << name;
    int covered = 0;
    for (int y = 0; y < picture->Height; ++y) {
      for (int x = 0; x < picture->Width; ++x) covered += Alpha(*picture, x, y) > 0 ? 1 : 0;
    }
    EXPECT_GT(covered, 0) << name;
  }
}

TEST(RenderSpriteGenerator, ARoundedRectangleIsSlicedJustOutsideItsCorners) {
  const auto picture = SpriteGenerator::Generate("rounded:20");
  ASSERT_TRUE(picture.has_value());
  // Radius 20 plus one texel gives the border of 21, and 21 + 2 + 21 = 44, so columns 21 and 22
  // are the middle that stretches. The first full edge texel checked is therefore at x = 21.
  EXPECT_EQ(picture->Border, 21);
  EXPECT_EQ(picture->Width, 44) << "two borders and a middle to stretch";
  EXPECT_EQ(Alpha(*picture, 0, 0), 0) << "the corner is clear";
  EXPECT_EQ(Alpha(*picture, 21, 0), 255) << "the edge beside the corner is full";
  EXPECT_EQ(Alpha(*picture, 22, 22), 255);
}

TEST(RenderSpriteGenerator, AGlowFadesFromItsCentre) {
  const auto glow = SpriteGenerator::Generate("glow");
  ASSERT_TRUE(glow.has_value());
  const int c = glow->Width / 2;
  EXPECT_GT(Alpha(*glow, c, c), 240);
  // The second point lies halfway from the centre to the right-hand edge.
  EXPECT_GT(Alpha(*glow, c, c), Alpha(*glow, c + c / 2, c));
  EXPECT_EQ(Alpha(*glow, 0, 0), 0);
}

TEST(RenderSpriteGenerator, AColourSuffixPaintsTheShapeAndKeepsItsCoverage) {
  const auto white = SpriteGenerator::Generate("icon:bat");
  const auto red = SpriteGenerator::Generate("icon:bat#ff4000");
  ASSERT_TRUE(white.has_value());
  ASSERT_TRUE(red.has_value());
  ASSERT_EQ(red->Rgba.size(), white->Rgba.size());
  const int c = white->Width / 2;
  // Byte offset of the centre texel: row times width plus column, times four channels.
  const std::size_t at = (static_cast<std::size_t>(c) * white->Width + c) * 4;
  ASSERT_EQ(white->Rgba[at + 3], 255) << "the bat crosses the middle";
  EXPECT_EQ(red->Rgba[at + 0], 255);
  // Hex 40 is 64, so ff4000 must come out as 255, 64, 0.
  EXPECT_EQ(red->Rgba[at + 1], 64);
  EXPECT_EQ(red->Rgba[at + 2], 0);
  // Starting at 3 and stepping by 4 visits the alpha bytes alone; the suffix may change the colour
  // but not the outline.
  for (std::size_t i = 3; i < white->Rgba.size(); i += 4)
    ASSERT_EQ(red->Rgba[i], white->Rgba[i]) << i;
}

TEST(RenderSpriteGenerator, TheSkinPictogramsAreDifferentShapes) {
  const auto bat = SpriteGenerator::Generate("icon:bat");
  const auto hand = SpriteGenerator::Generate("icon:hand");
  const auto trail = SpriteGenerator::Generate("icon:trail");
  ASSERT_TRUE(bat && hand && trail);
  // Counts texels that are more than half covered in one picture and not in the other, so slight
  // differences along soft rims do not add up. It indexes b by a's size, so b must be at least as
  // large as a.
  const auto differing = [](const SpritePicture& a, const SpritePicture& b) {
    int n = 0;
    for (std::size_t i = 3; i < a.Rgba.size(); i += 4)
      n += (a.Rgba[i] > 127) != (b.Rgba[i] > 127) ? 1 : 0;
    return n;
  };
  const int area = bat->Width * bat->Height;
  EXPECT_GT(differing(*bat, *hand), area / 10);
  // Bat and trail may be more alike than the other pairs: a twentieth of the area is enough here,
  // a tenth elsewhere.
  EXPECT_GT(differing(*bat, *trail), area / 20);
  EXPECT_GT(differing(*hand, *trail), area / 10);
}

// A setting that is off is struck through corner to corner, where the picture that is on has
// nothing, and a good part of the picture changes with it.
TEST(RenderSpriteGenerator, ASettingThatIsOffIsStruckThrough) {
  // The element type is std::string, not a bare literal, so that "icon:" + setting joins strings.
  for (const std::string setting : {"sound", "vibrate"}) {
    const auto on = SpriteGenerator::Generate("icon:" + setting);
    const auto off = SpriteGenerator::Generate("icon:" + setting + "-off");
    ASSERT_TRUE(on && off) << setting;
    const int n = on->Width;
    // Both points lie on the diagonal u + v = 1, one towards each end, so a stroke that stops
    // halfway would fail.
    for (const auto& [u, v] : {std::pair{0.2f, 0.8f}, std::pair{0.8f, 0.2f}}) {
      const int x = static_cast<int>(u * static_cast<float>(n));
      const int y = static_cast<int>(v * static_cast<float>(n));
      EXPECT_EQ(Alpha(*off, x, y), 255) << setting << " slash at " << u << ", " << v;
      EXPECT_EQ(Alpha(*on, x, y), 0) << setting << " on at " << u << ", " << v;
    }
    int differing = 0;
    for (std::size_t i = 3; i < on->Rgba.size(); i += 4)
      differing += (on->Rgba[i] > 127) != (off->Rgba[i] > 127) ? 1 : 0;
    EXPECT_GT(differing, n * n / 12) << setting;
  }
}

// The coin is shaded, not a flat cut-out: rim, face and the star struck into it are different
// tones, and the face is the brightest.
TEST(RenderSpriteGenerator, TheCoinHasARimAFaceAndAMark) {
  const auto coin = SpriteGenerator::Generate("icon:coin");
  ASSERT_TRUE(coin);
  const int n = coin->Width;
  // Samples the red byte as the tone at a fraction of the picture's size, so the points hold at
  // any resolution. Full alpha is checked too, so that a sample that misses the coin is not taken
  // for a dark tone.
  const auto brightness = [&](float u, float v) {
    const int x = static_cast<int>(u * static_cast<float>(n));
    const int y = static_cast<int>(v * static_cast<float>(n));
    EXPECT_EQ(Alpha(*coin, x, y), 255) << u << ", " << v;
    return coin->Rgba[(static_cast<std::size_t>(y) * n + x) * 4];
  };
  const int rim = brightness(0.07f, 0.5f);
  const int face = brightness(0.5f, 0.22f);
  const int mark = brightness(0.5f, 0.5f);
  EXPECT_GT(face, rim);
  EXPECT_GT(face, mark);
  // Rim and mark need only differ; which of the two is darker is left open.
  EXPECT_NE(rim, mark);
  EXPECT_EQ(Alpha(*coin, 0, 0), 0);
}

}  // namespace
}  // namespace klonkeroo
