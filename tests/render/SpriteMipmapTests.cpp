// The smaller copies of a sprite made for its texture: their sizes as OpenGL expects them, and
// texels that are the mean of what lies above them, odd edges included.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/SpriteMipmaps.h"

namespace klonkeroo::test {
namespace {

// A picture whose texel (x, y) has every channel at `value(x, y)`.
template <class Value>
SpritePicture Filled(int width, int height, Value value) {
  SpritePicture p;
  p.Width = width;
  p.Height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) p.Rgba.push_back(static_cast<std::uint8_t>(value(x, y)));
    }
  }
  return p;
}

struct ChainCase {
  int Width, Height;
  std::vector<std::pair<int, int>> Sizes;
};

TEST(SpriteMipmaps, EveryLevelDownToOneTexelHalvesRoundingDown) {
  const ChainCase cases[] = {
      {128, 128, {{64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
      {71, 71, {{35, 35}, {17, 17}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
      {2, 64, {{1, 32}, {1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const ChainCase& c : cases) {
    const std::vector<SpritePicture> levels =
        SpriteMipmaps(Filled(c.Width, c.Height, [](int, int) { return 7; }));
    ASSERT_EQ(levels.size(), c.Sizes.size()) << c.Width << "x" << c.Height;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].Width, c.Sizes[i].first) << c.Width << "x" << c.Height << " level " << i;
      EXPECT_EQ(levels[i].Height, c.Sizes[i].second) << c.Width << "x" << c.Height;
      EXPECT_EQ(levels[i].Rgba.size(),
                static_cast<std::size_t>(levels[i].Width) * levels[i].Height * 4);
      EXPECT_EQ(levels[i].Rgba.front(), 7) << "a flat picture stays flat";
    }
  }
}

TEST(SpriteMipmaps, ATexelIsTheMeanOfTheFourAboveIt) {
  // Columns alternate 0 and 200, rows add 0 or 40: every 2 x 2 block averages to 120.
  const SpritePicture striped =
      Filled(4, 4, [](int x, int y) { return (x % 2) * 200 + (y % 2) * 40; });
  const std::vector<SpritePicture> levels = SpriteMipmaps(striped);
  ASSERT_EQ(levels.size(), 2u);
  for (std::uint8_t v : levels[0].Rgba) EXPECT_EQ(v, 120);
  // A 3-wide picture: its last column has no partner and is averaged with itself.
  const SpritePicture odd = Filled(3, 2, [](int x, int) { return x == 2 ? 90 : 10; });
  const std::vector<SpritePicture> halves = SpriteMipmaps(odd);
  ASSERT_FALSE(halves.empty());
  ASSERT_EQ(halves[0].Width, 1);
  EXPECT_EQ(halves[0].Rgba[0], 10);
  const SpritePicture tall = Filled(1, 3, [](int, int y) { return y == 2 ? 90 : 10; });
  EXPECT_EQ(SpriteMipmaps(tall).at(0).Rgba[0], 10) << "the odd last row is left to the next level";
}

}  // namespace
}  // namespace klonkeroo::test
