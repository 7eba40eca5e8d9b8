/*
 * Builds the surface first, then the renderer on top of it, and gives the engine this object only
 * once both exist; tearing down runs the other way.
 */
#include "platform/render/OffscreenRenderer.h"

#include "platform/window/GlApi.h"
#include "platform/window/OffscreenSurface.h"
#include "platform/window/Screenshot.h"

namespace klonkeroo {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Install(Engine& engine, int width, int height,
                                                              std::string* error) {
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer(engine));
  r->_surface = OffscreenSurface::Create(width, height, error);
  if (!r->_surface) return nullptr;
  r->_renderer = GlRenderer::Create(engine, *r->_surface, error);
  if (!r->_renderer) return nullptr;
  engine.SetRenderer(r.get());
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // _renderer is null when Install gave up halfway. The engine was never given this object then,
  // so its renderer setting must be left alone.
  if (_renderer) _engine.SetRenderer(nullptr);
  // The renderer's GL objects go while the surface's context is still current.
  _renderer.reset();
  _surface.reset();
}

void OffscreenRenderer::Render() {
  _renderer->Render();
  glFinish();
}

bool OffscreenRenderer::Save(const std::filesystem::path& file, std::string* error) const {
  return SaveScreenshot(*_surface, file, error);
}

}  // namespace klonkeroo
