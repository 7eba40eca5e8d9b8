/*
 * Turns a TrueType file into one texture of glyphs and lays out UTF-8 text as quads that sample
 * it. RasterizeFont does the slow work without any GL call and reports failure through the
 * raster's Error. Upload needs a current GL context; it creates the texture and takes over the
 * metrics and the glyph table. Measure and Emit read that table, so they need a successful Upload
 * first, and they share decoding and the '?' fallback so that measured and drawn widths agree.
 */
#include "platform/render/gl/FontAtlas.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/render/gl/QuadBatch.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow=local"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace klonkeroo {
namespace {

constexpr int kAtlasSize = 1024;
constexpr float kBakeSize = 48.0f;  // pixels; larger text is scaled up from it

// One code point from UTF-8, advancing `i`; a broken sequence reads as '?'.
int NextCodePoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
  // 0xbf) gives -1.
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
  if (extra < 0) return '?';
  // Keeps the payload bits of the lead byte: 0xd0 0x96 has one extra byte, so 0xd0 & 0x1f = 0x10,
  // then (0x10 << 6) | 0x16 = 0x416.
  int cp = c & (0x3f >> extra);
  while (extra-- > 0) {
    // The byte that breaks the sequence is not consumed, so the next call starts with it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

}  // namespace

FontRaster RasterizeFont(const std::filesystem::path& file) {
  FontRaster raster;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    raster.Error = "cannot open the UI font " + file.string() + "; text is not drawn";
    return raster;
  }
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() ||
      stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
    raster.Error = "the UI font " + file.string() + " is not a TrueType font; text is not drawn";
    return raster;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The scale for a line one pixel high makes both metrics fractions of the line height, to be
  // multiplied by any text size; stb gives the descent as negative, hence the sign change.
  const float unit = stbtt_ScaleForPixelHeight(&info, 1.0f);
  raster.Ascent = static_cast<float>(ascent) * unit;
  raster.Descent = static_cast<float>(-descent) * unit;

  // The order fixes the glyph indices, and '?' must stay in one of the ranges because it stands in
  // for all other code points.
  raster.Ranges = {{32, 95}, {0x400, 0x60}};
  int total = 0;
  for (const auto& r : raster.Ranges) total += r.second;
  std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(total));
  std::vector<stbtt_pack_range> ranges;
  int offset = 0;
  for (const auto& r : raster.Ranges) {
    stbtt_pack_range range{};
    range.font_size = kBakeSize;
    range.first_unicode_codepoint_in_range = r.first;
    range.num_chars = r.second;
    // The packer writes through this pointer, so chars has its full size before the loop and must
    // not be resized until packing ends.
    range.chardata_for_range = chars.data() + offset;
    ranges.push_back(range);
    offset += r.second;
  }
  raster.Width = kAtlasSize;
  raster.Height = kAtlasSize;
  raster.Pixels.resize(static_cast<std::size_t>(kAtlasSize * kAtlasSize));
  stbtt_pack_context pack;
  // One texel of padding keeps linear filtering from picking up a neighbouring glyph.
  if (stbtt_PackBegin(&pack, raster.Pixels.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr) == 0) {
    raster = FontRaster{};
    raster.Error = "cannot rasterise the UI font; text is not drawn";
    return raster;
  }
  stbtt_PackSetOversampling(&pack, 2, 2);
  const int packed =
      stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pack);
  if (packed == 0) {
    raster = FontRaster{};
    raster.Error = "the UI font's glyphs do not fit their texture; text is not drawn";
    return raster;
  }
  // The table travels as raw bytes, which Measure and Emit cast back to stbtt_packedchar.
  raster.Chars.resize(chars.size() * sizeof(stbtt_packedchar));
  std::memcpy(raster.Chars.data(), chars.data(), raster.Chars.size());
  return raster;
}

namespace gl {

bool FontAtlas::Upload(FontRaster raster, std::string* error) {
  if (!raster.Error.empty()) {
    *error = raster.Error;
    return false;
  }
  _ascent = raster.Ascent;
  _descent = raster.Descent;
  _width = raster.Width;
  _height = raster.Height;
  _chars = std::move(raster.Chars);
  _ranges = std::move(raster.Ranges);
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Rows are one byte a texel with no padding between them, whereas GL assumes rows aligned to
  // four bytes by default.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE,
               raster.Pixels.data());
  // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

FontAtlas::~FontAtlas() {
  if (_texture != 0) glDeleteTextures(1, &_texture);
}

namespace {

// The index of a code point among the packed characters, or -1.
int GlyphIndex(const std::vector<std::pair<int, int>>& ranges, int codePoint) {
  // Glyphs of all ranges lie end to end, so 0x416 is found at 95 + 0x16 = 117.
  int offset = 0;
  for (const auto& r : ranges) {
    if (codePoint >= r.first && codePoint < r.first + r.second) return offset + codePoint - r.first;
    offset += r.second;
  }
  return -1;
}

}  // namespace

float FontAtlas::Measure(std::string_view utf8, float size) const {
  const auto* chars = reinterpret_cast<const stbtt_packedchar*>(_chars.data());
  float width = 0.0f;
  for (std::size_t i = 0; i < utf8.size();) {
    int index = GlyphIndex(_ranges, NextCodePoint(utf8, i));
    if (index < 0) index = GlyphIndex(_ranges, '?');
    width += chars[index].xadvance;
  }
  return width * size / kBakeSize;
}

void FontAtlas::Emit(QuadBatch& batch, std::string_view utf8, const Vector3& origin,
                     const Vector3& right, const Vector3& up, float size,
                     const Color& color) const {
  const auto* chars = reinterpret_cast<const stbtt_packedchar*>(_chars.data());
  const float scale = size / kBakeSize;
  float x = 0.0f, y = 0.0f;  // in baked pixels, y down, as stb lays glyphs out
  for (std::size_t i = 0; i < utf8.size();) {
    int index = GlyphIndex(_ranges, NextCodePoint(utf8, i));
    if (index < 0) index = GlyphIndex(_ranges, '?');
    stbtt_aligned_quad q;
    // Moves x on by the glyph's advance; the final 0 turns off snapping to whole pixels, which
    // would make the text drift from its measured width.
    stbtt_GetPackedQuad(chars, _width, _height, index, &x, &y, &q, 0);
    const auto at = [&](float gx, float gy) {
      return origin + right * (gx * scale) - up * (gy * scale);
    };
    // Starts at the lower left and runs counter-clockwise as seen with right and up; y1 is the
    // lower edge because y grows downwards here.
    const Vector3 corners[4] = {at(q.x0, q.y1), at(q.x1, q.y1), at(q.x1, q.y0), at(q.x0, q.y0)};
    batch.Add(corners, color, true, q.s0, q.t1, q.s1, q.t0);
  }
}

}  // namespace gl
}  // namespace klonkeroo
