/*
 * Shrinks a picture step by step by averaging blocks of texels, each level made from the one
 * before it and not from the original.
 */
#include "platform/render/SpriteMipmaps.h"

#include <algorithm>
#include <cstddef>

namespace klonkeroo {
namespace {

SpritePicture HalfOf(const SpritePicture& above) {
  SpritePicture level;
  level.Width = std::max(1, above.Width / 2);
  level.Height = std::max(1, above.Height / 2);
  level.Rgba.resize(static_cast<std::size_t>(level.Width) * level.Height * 4);
  const auto texel = [&above](int x, int y, int c) {
    return static_cast<unsigned>(
        above.Rgba[(static_cast<std::size_t>(y) * above.Width + x) * 4 + static_cast<unsigned>(c)]);
  };
  for (int y = 0; y < level.Height; ++y) {
    // The clamp serves a side that is already one texel: at height 1, y0 = 0 and y1 = min(1, 0) =
    // 0, so the single row counts twice.
    const int y0 = std::min(2 * y, above.Height - 1), y1 = std::min(2 * y + 1, above.Height - 1);
    for (int x = 0; x < level.Width; ++x) {
      const int x0 = std::min(2 * x, above.Width - 1), x1 = std::min(2 * x + 1, above.Width - 1);
      for (int c = 0; c < 4; ++c) {
        const unsigned sum =
            texel(x0, y0, c) + texel(x1, y0, c) + texel(x0, y1, c) + texel(x1, y1, c);
        level.Rgba[(static_cast<std::size_t>(y) * level.Width + x) * 4 + static_cast<unsigned>(c)] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return level;
}

}  // namespace

std::vector<SpritePicture> SpriteMipmaps(const SpritePicture& picture) {
  std::vector<SpritePicture> levels;
  const SpritePicture* above = &picture;
  while (above->Width > 1 || above->Height > 1) {
    // HalfOf has finished reading the level above before push_back may move the stored levels, and
    // the pointer is then taken afresh.
    levels.push_back(HalfOf(*above));
    above = &levels.back();
  }
  return levels;
}

}  // namespace klonkeroo
