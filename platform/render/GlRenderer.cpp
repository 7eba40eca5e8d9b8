#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/Matrix4.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/MeshBatch.h"
#include "platform/render/gl/ModelIcons.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/SceneGather.h"
#include "platform/render/gl/SeeThrough.h"
#include "platform/render/gl/SkyPicture.h"
#include "platform/render/gl/SpriteTextures.h"
#include "platform/render/gl/UiPass.h"
#include "platform/window/GlApi.h"
#include "platform/window/GlSurface.h"

namespace klonkeroo {

struct GlRenderer::Impl {
  GLuint MeshProgram = 0;
  GLuint SkyProgram = 0;
  GLuint QuadProgram = 0;
  GLuint EmptyVao = 0;     // the sky's triangle needs no vertex data, but core profile wants a VAO
  gl::MeshBatches Meshes;  // built as the frames first need them
  gl::QuadBatch WorldQuads;  // particles and world text
  gl::UiPass Ui;
  gl::FontAtlas Font;
  gl::SpriteTextures Sprites;
  gl::ModelIcons Icons;
  std::vector<std::pair<float, gl::MeshBatch*>>
      DrawOrder;                  // this frame's, kept to spare allocations
  gl::SeeThroughList SeeThrough;  // this frame's glass, drawn after everything opaque
  gl::SkyPicture Sky;

  ~Impl() {
    glDeleteVertexArrays(1, &EmptyVao);
    glDeleteProgram(MeshProgram);
    glDeleteProgram(SkyProgram);
    glDeleteProgram(QuadProgram);
  }
};

namespace {

// Half the frame's light taken away, then the text, white, a twelfth of the shorter side high.
int DrawVeil(gl::QuadBatch& quads, const gl::FontAtlas* font, const std::string& text, int width,
             int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Vector3 corners[4] = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
  quads.Add(corners, {0, 0, 0, 0.6f});
  if (font != nullptr && !text.empty()) {
    float size = std::min(w, h) / 12.0f;
    if (const float measured = font->Measure(text, size); measured > 0.9f * w)
      size *= 0.9f * w / measured;
    const Vector2 baseline{(w - font->Measure(text, size)) * 0.5f,
                           h * 0.5f - (font->Ascent(size) - font->Descent(size)) * 0.5f};
    font->Emit(quads, text, baseline, size, Color::White());
  }
  return quads.Draw();
}

}  // namespace

GlRenderer::GlRenderer(Engine& engine, GlSurface& surface) : _engine(engine), _surface(surface) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(Engine& engine, GlSurface& surface,
                                               std::string* error, std::future<FontRaster> font) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(engine, surface));
  auto impl = std::make_unique<Impl>();
  impl->MeshProgram = gl::BuildProgram(gl::kMeshVertex, gl::kMeshFragment, error);
  if (impl->MeshProgram == 0) return nullptr;
  impl->SkyProgram = gl::BuildProgram(gl::kSkyVertex, gl::kSkyFragment, error);
  if (impl->SkyProgram == 0) return nullptr;
  impl->QuadProgram = gl::BuildProgram(gl::kQuadVertex, gl::kQuadFragment, error);
  if (impl->QuadProgram == 0) return nullptr;
  // Every program is built: the driver may drop its compiler's tables (megabytes of built-in
  // functions) now rather than keep them for the whole run.
  glReleaseShaderCompiler();
  glGenVertexArrays(1, &impl->EmptyVao);
  std::string fontError;
  if (!impl->Font.Upload(font.valid() ? font.get() : RasterizeFont(kUiFont), &fontError))
    Debug::EngineError(fontError);
  renderer->_impl = std::move(impl);
  return renderer;
}

void GlRenderer::Render() {
  Impl& r = *_impl;
  const int width = _surface.Width();
  const int height = _surface.Height();
  if (width <= 0 || height <= 0) return;
  int calls = 0;
  // Pictures of skins the UI is about to show, drawn once off-screen before the frame.
  r.Icons.Prepare(_engine.GetWorld(), r.Meshes, r.MeshProgram, r.Sprites);
  const gl::SceneFrame frame =
      gl::GatherScene(_engine.GetWorld(), width, height, r.Meshes, &r.SeeThrough);
  r.Ui.Prepare(_engine.GetWorld(), width, height);

  // The sky under everything: on an off-screen surface its picture is copied in, so that only
  // the depth is cleared and no pixel is shaded for it (the meshes cover it where they are). A
  // window's own buffer may keep its colours in another order, which would turn the copy into
  // a pass of its own; there the sky is drawn.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, _surface.Framebuffer());
  const bool skyCopied = _surface.Framebuffer() != 0 &&
                         r.Sky.CopyInto(_surface.Framebuffer(), width, height, frame.SkyTop,
                                        frame.SkyBottom, r.SkyProgram, r.EmptyVao);
  ++calls;  // the sky's, copied or drawn
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(skyCopied ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Without its picture, the sky is drawn after the meshes at the far plane, so that only the
  // pixels no mesh covers are shaded twice.
  auto drawSky = [&] {
    if (skyCopied) return;
    glDisable(GL_BLEND);
    glUseProgram(r.SkyProgram);
    glUniform4f(glGetUniformLocation(r.SkyProgram, "uTop"), frame.SkyTop.r, frame.SkyTop.g,
                frame.SkyTop.b, 1.0f);
    glUniform4f(glGetUniformLocation(r.SkyProgram, "uBottom"), frame.SkyBottom.r, frame.SkyBottom.g,
                frame.SkyBottom.b, 1.0f);
    glBindVertexArray(r.EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  if (!frame.HasCamera) {
    glDisable(GL_DEPTH_TEST);
    drawSky();
  }

  if (frame.HasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // scene meshes may be mirrored by negative scales
    const GLuint p = r.MeshProgram;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE,
                       frame.ViewProjection.M.data());
    glUniform3f(glGetUniformLocation(p, "uCameraPosition"), frame.CameraPosition.x,
                frame.CameraPosition.y, frame.CameraPosition.z);
    glUniform3f(glGetUniformLocation(p, "uLightDirection"), frame.LightDirection.x,
                frame.LightDirection.y, frame.LightDirection.z);
    glUniform3f(glGetUniformLocation(p, "uLightColor"), frame.LightColor.r, frame.LightColor.g,
                frame.LightColor.b);
    glUniform3f(glGetUniformLocation(p, "uAmbient"), frame.Ambient.r, frame.Ambient.g,
                frame.Ambient.b);
    glUniform3f(glGetUniformLocation(p, "uFogColor"), frame.FogColor.r, frame.FogColor.g,
                frame.FogColor.b);
    glUniform2f(glGetUniformLocation(p, "uFogRange"), frame.FogStart, frame.FogEnd);
    glUniform1i(glGetUniformLocation(p, "uFog"), frame.Fog ? 1 : 0);
    // Near things first, so the depth test turns away what they hide before it is shaded: each
    // mesh's instances nearest first, and the meshes by their nearest instance (one draw each).
    r.DrawOrder.clear();
    for (auto& [name, batch] : r.Meshes) {
      r.DrawOrder.emplace_back(batch->SortNearestFirst(frame.CameraPosition), batch.get());
    }
    std::stable_sort(r.DrawOrder.begin(), r.DrawOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [nearest, batch] : r.DrawOrder) calls += batch->Draw();
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    drawSky();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);

    // Shadows, particles and world text: see-through, so they test depth but do not write it.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(r.QuadProgram);
    const GLint worldTransform = glGetUniformLocation(r.QuadProgram, "uTransform");
    glUniformMatrix4fv(worldTransform, 1, GL_FALSE, frame.ViewProjection.M.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.Font.Texture());
    glUniform1i(glGetUniformLocation(r.QuadProgram, "uFont"), 0);
    glUniform1i(glGetUniformLocation(r.QuadProgram, "uSprite"), 1);
    // Shadows lie on the ground under everything see-through; the canvases drawn with the world
    // (bars over enemies) come next, over the ground and the bodies but under the effects.
    // Both keep the frame's alpha, as the UI does.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl::AddShadows(_engine.GetWorld(), r.WorldQuads);
    calls += r.WorldQuads.Draw();
    // Glass over the opaque world, the sky and the shadows, farthest pane first.
    if (!r.SeeThrough.empty()) {
      glUseProgram(r.MeshProgram);
      calls += gl::DrawSeeThrough(r.SeeThrough, frame.CameraPosition);
      glDepthMask(GL_FALSE);
      glUseProgram(r.QuadProgram);
    }
    glDisable(GL_DEPTH_TEST);
    const int worldCanvasCalls = r.Ui.Draw(width, height, r.Font.Loaded() ? &r.Font : nullptr,
                                           r.Sprites, worldTransform, true);
    glEnable(GL_DEPTH_TEST);
    calls += worldCanvasCalls;
    glUniformMatrix4fv(worldTransform, 1, GL_FALSE, frame.ViewProjection.M.data());
    // The effects too keep the frame opaque: blending their own alpha into it would leave
    // see-through holes where they are, which a screen drawn over them later cannot fill (the
    // UI keeps the frame's alpha), so a window that blends with the desktop would show them
    // through the loading screen or the shop.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl::AddTrails(_engine.GetWorld(), frame, r.WorldQuads);
    gl::AddParticles(_engine.GetWorld(), frame, r.WorldQuads);
    if (r.Font.Loaded()) gl::AddWorldText(_engine.GetWorld(), frame, r.Font, r.WorldQuads);
    calls += r.WorldQuads.Draw();
    glDepthMask(GL_TRUE);
  }

  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // The frame stays opaque under see-through UI and the veil, so screenshots are too.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glUseProgram(r.QuadProgram);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.Font.Texture());
  glUniform1i(glGetUniformLocation(r.QuadProgram, "uFont"), 0);
  glUniform1i(glGetUniformLocation(r.QuadProgram, "uSprite"), 1);
  const GLint transform = glGetUniformLocation(r.QuadProgram, "uTransform");
  calls +=
      r.Ui.Draw(width, height, r.Font.Loaded() ? &r.Font : nullptr, r.Sprites, transform, false);
  if (_overlay) {
    // The UI pass leaves its pixel transform set only when it drew something.
    Matrix4 pixels;
    pixels.At(0, 0) = 2.0f / static_cast<float>(width);
    pixels.At(1, 1) = 2.0f / static_cast<float>(height);
    pixels.At(0, 3) = -1.0f;
    pixels.At(1, 3) = -1.0f;
    glUniformMatrix4fv(transform, 1, GL_FALSE, pixels.M.data());
    calls += DrawVeil(r.WorldQuads, r.Font.Loaded() ? &r.Font : nullptr, *_overlay, width, height);
  }
  glDisable(GL_BLEND);
  glUseProgram(0);
  _drawCalls = calls;
}

int GlRenderer::ModelIconsRendered() const {
  return _impl->Icons.Rendered();
}

void GlRenderer::SetOverlay(std::string text) {
  _overlay = std::move(text);
}

void GlRenderer::ClearOverlay() {
  _overlay.reset();
}

}  // namespace klonkeroo
