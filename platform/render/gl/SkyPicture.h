#pragma once
// The sky's gradient drawn once into a picture of the frame's size and copied under every frame
// that shows it, instead of shaded again each frame: on the software GL a copy of the picture
// costs a fraction of a pass over every pixel. Drawn again only when the colours or the size
// change.

#include "platform/math/Color.h"
#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

class SkyPicture {
 public:
  SkyPicture() = default;
  ~SkyPicture();
  SkyPicture(const SkyPicture&) = delete;
  SkyPicture& operator=(const SkyPicture&) = delete;

  // Fills the colour of `framebuffer` (width x height) with the sky from `bottom` to `top`,
  // drawn by `skyProgram` (its uTop and uBottom) on `emptyVao`. Leaves `framebuffer` bound for
  // drawing. False when the picture cannot be made; the caller then draws the sky itself.
  bool CopyInto(GLuint framebuffer, int width, int height, const Color& top, const Color& bottom,
                GLuint skyProgram, GLuint emptyVao);

 private:
  bool Redraw(int width, int height, const Color& top, const Color& bottom, GLuint skyProgram,
              GLuint emptyVao);

  GLuint _framebuffer = 0;
  GLuint _color = 0;
  int _width = 0;
  int _height = 0;
  Color _top;
  Color _bottom;
  bool _drawn = false;
};

}  // namespace klonkeroo::gl
