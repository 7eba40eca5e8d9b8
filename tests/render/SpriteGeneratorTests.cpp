// Sprite names: which ones draw a picture, and what a picture holds, before any of it reaches
// the GPU.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteGenerator.h"

namespace klonkeroo {
namespace {

int Alpha(const SpritePicture& p, int x, int y) { return p.Rgba[(static_cast<std::size_t>(y) * p.Width + x) * 4 + 3]; }

class RefusedSpriteName : public testing::TestWithParam<const char*> {};

TEST_P(RefusedSpriteName, DrawsNothing) { EXPECT_FALSE(SpriteGenerator::Generate(GetParam()).has_value()); }

INSTANTIATE_TEST_SUITE_P(Render, RefusedSpriteName,
                         testing::Values("", "rounded", "rounded:", "rounded:0", "rounded:257", "rounded:12px",
                                         "ring", "ring:0", "ring:51", "circle:3", "glow:1", "icon:", "icon:cat",
                                         "Circle", "square"));

TEST(RenderSpriteGenerator, EveryNamedSpriteIsAWhitePictureWithSomeCoverage) {
  std::vector<std::string> names = {"rounded:1", "rounded:256", "circle", "ring:10", "ring:50", "glow", "gradient"};
  for (std::string_view icon : SpriteGenerator::IconNames()) names.emplace_back(icon);
  for (const std::string& name : names) {
    const auto picture = SpriteGenerator::Generate(name);
    ASSERT_TRUE(picture.has_value()) << name;
    ASSERT_EQ(picture->Rgba.size(), static_cast<std::size_t>(picture->Width) * picture->Height * 4) << name;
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
  EXPECT_GT(Alpha(*glow, c, c), Alpha(*glow, c + c / 2, c));
  EXPECT_EQ(Alpha(*glow, 0, 0), 0);
}

}  // namespace
}  // namespace klonkeroo
