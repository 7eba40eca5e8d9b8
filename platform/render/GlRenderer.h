#pragma once
// Draws the running scenes with OpenGL 3.3 core onto a surface (the game window, or an
// off-screen framebuffer): sky, lit and fogged meshes through the main camera, particles and
// world text, then the UI canvases (generated sprites, see SpriteGenerator.h), letterboxed,
// on top, and a veil over all when one is set. Meshes of one kind go out in one
// instanced draw, so a frame costs a few draw calls however many objects it shows.
//
// Make it while the surface's context is current, and keep that context current while it
// lives. OpenGL itself stays inside the renderer's sources.

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/FontRaster.h"

namespace klonkeroo {

class GlSurface;

class GlRenderer final : public FrameRenderer {
 public:
  // Null with `error` set when the shaders cannot be built. A missing UI font is reported as
  // an engine error; the renderer then draws everything but text. `font` is the UI font being
  // rasterised meanwhile (RasterizeUiFontMeanwhile); without it the renderer rasterises it.
  static std::unique_ptr<GlRenderer> Create(Engine& engine, GlSurface& surface, std::string* error,
                                            std::future<FontRaster> font = {});
  ~GlRenderer() override;

  void Render() override;
  // A veil over every frame from now on: the frame dimmed, the text centred on it (the game
  // stands still behind it, so the window presents frames without stepping the engine).
  void SetOverlay(std::string text);
  void ClearOverlay();
  bool HasOverlay() const { return _overlay.has_value(); }
  // Draw calls the last frame made.
  int DrawCalls() const { return _drawCalls; }
  // Model sprites (ModelSprite.h) drawn so far; each is drawn once.
  int ModelIconsRendered() const;

 private:
  struct Impl;
  GlRenderer(Engine& engine, GlSurface& surface);
  Engine& _engine;
  GlSurface& _surface;
  std::unique_ptr<Impl> _impl;
  int _drawCalls = 0;
  std::optional<std::string> _overlay;
};

}  // namespace klonkeroo
