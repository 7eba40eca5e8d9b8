#pragma once
// The UI font's glyphs (FontRaster.h) in a texture, laid out as text with stb_truetype.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/FontRaster.h"
#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

class QuadBatch;

class FontAtlas {
 public:
  // False with `error` set when the font file is missing or unreadable.
  bool Load(const std::filesystem::path& file, std::string* error) {
    return Upload(RasterizeFont(file), error);
  }
  // False with `error` set to the raster's own when it holds no glyphs.
  bool Upload(FontRaster raster, std::string* error);
  ~FontAtlas();
  bool Loaded() const { return _texture != 0; }
  GLuint Texture() const { return _texture; }

  // The text's width at a pixel height of `size`.
  float Measure(std::string_view utf8, float size) const;
  // Quads for the text with its baseline starting at `origin` (screen pixels, y up).
  void Emit(QuadBatch& batch, std::string_view utf8, Vector2 origin, float size,
            const Color& color) const {
    Emit(batch, utf8, Vector3{origin.x, origin.y, 0.0f}, Vector3::Right(), Vector3::Up(), size,
         color);
  }
  // The same laid along `right` and `up` (one unit of size along each) from `origin`: text in
  // the world.
  void Emit(QuadBatch& batch, std::string_view utf8, const Vector3& origin, const Vector3& right,
            const Vector3& up, float size, const Color& color) const;
  // Height above and below the baseline at pixel height `size`.
  float Ascent(float size) const { return _ascent * size; }
  float Descent(float size) const { return _descent * size; }

 private:
  GLuint _texture = 0;
  float _ascent = 0.8f;  // per pixel of size
  float _descent = 0.2f;
  int _width = 0;  // the texture's size, which the glyphs' texture coordinates divide by
  int _height = 0;
  std::vector<unsigned char> _chars;         // stbtt_packedchar records, kept opaque to the header
  std::vector<std::pair<int, int>> _ranges;  // first code point, count
};

}  // namespace klonkeroo::gl
