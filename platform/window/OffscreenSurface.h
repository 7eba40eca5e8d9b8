#pragma once
// An OpenGL 3.3 core context with no display server at all (EGL surfaceless on Mesa), drawing
// into a framebuffer object of a fixed size: headless screenshots of any frame.

#include <memory>
#include <string>

#include "platform/window/GlSurface.h"

namespace klonkeroo {

class OffscreenSurface final : public GlSurface {
 public:
  // Null with `error` set when no surfaceless EGL context can be made.
  static std::unique_ptr<OffscreenSurface> Create(int width, int height, std::string* error);
  ~OffscreenSurface() override;

  int Width() const override { return _width; }
  int Height() const override { return _height; }
  unsigned Framebuffer() const override { return _framebuffer; }
  void Present() override {}

 private:
  OffscreenSurface() = default;
  int _width = 0;
  int _height = 0;
  void* _display = nullptr;
  void* _context = nullptr;
  unsigned _framebuffer = 0;
  unsigned _color = 0;
  unsigned _depth = 0;
};

}  // namespace klonkeroo
