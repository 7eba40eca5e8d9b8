#pragma once
// Headless frames: an off-screen OpenGL surface of a fixed size with the renderer installed in
// an engine, and screenshots of what it drew last. Uninstalls itself when destroyed.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/window/OffscreenSurface.h"

namespace klonkeroo {

class OffscreenRenderer final : public FrameRenderer {
 public:
  // Null with `error` set when there is no off-screen context or the renderer cannot start.
  static std::unique_ptr<OffscreenRenderer> Install(Engine& engine, int width, int height,
                                                    std::string* error);
  ~OffscreenRenderer() override;
  // Draws the frame and waits for it: with nothing ever presented, the software GL would keep
  // queueing every frame's work and its buffers.
  void Render() override;
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  GlRenderer& Renderer() { return *_renderer; }
  OffscreenSurface& Surface() { return *_surface; }
  // The last frame drawn, as a PNG file.
  bool Save(const std::filesystem::path& file, std::string* error) const;

 private:
  explicit OffscreenRenderer(Engine& engine) : _engine(engine) {}
  Engine& _engine;
  std::unique_ptr<OffscreenSurface> _surface;
  std::unique_ptr<GlRenderer> _renderer;
};

}  // namespace klonkeroo
