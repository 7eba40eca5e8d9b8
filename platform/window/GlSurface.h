#pragma once
// Somewhere OpenGL 3.3 core draws: the game window, or an off-screen framebuffer for headless
// screenshots. The renderer draws into Framebuffer() at Width() x Height() pixels.

namespace klonkeroo {

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The framebuffer object to draw into (0: the window's own).
  virtual unsigned Framebuffer() const = 0;
  // Shows the frame (swaps the window's buffers; nothing for an off-screen surface).
  virtual void Present() = 0;
};

}  // namespace klonkeroo
