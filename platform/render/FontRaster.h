#pragma once
// The UI font's glyphs rasterised into a one-channel picture, without OpenGL: the slow half of
// the font atlas (gl/FontAtlas.h), so that a thread can do it while the window opens and the
// renderer only has the picture to upload.

#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace klonkeroo {

struct FontRaster {
  // Why there are no glyphs; empty when there are.
  std::string Error;
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Pixels;        // Width x Height, rows from the top
  std::vector<unsigned char> Chars;         // the packed glyph records, kept opaque to this header
  std::vector<std::pair<int, int>> Ranges;  // first code point, count
  float Ascent = 0.8f;                      // per pixel of size
  float Descent = 0.2f;
};

// The UI font (DejaVu Sans): Latin and Cyrillic, so both word tables show.
inline constexpr const char* kUiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

FontRaster RasterizeFont(const std::filesystem::path& file);

// Rasterises the UI font on a thread of its own.
inline std::future<FontRaster> RasterizeUiFontMeanwhile() {
  return std::async(std::launch::async, [] { return RasterizeFont(kUiFont); });
}

}  // namespace klonkeroo
