#include "platform/render/GlRenderer.h"

#include <GL/glew.h>

#include <map>

#include "platform/engine/Debug.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/MeshBatch.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/SceneGather.h"
#include "platform/render/gl/UiPass.h"
#include "platform/window/GlSurface.h"

namespace klonkeroo {

struct GlRenderer::Impl {
  GLuint MeshProgram = 0;
  GLuint SkyProgram = 0;
  GLuint QuadProgram = 0;
  GLuint EmptyVao = 0;  // the sky's triangle needs no vertex data, but core profile wants a VAO
  std::map<std::string, std::unique_ptr<gl::MeshBatch>, std::less<>> Meshes;
  gl::QuadBatch WorldQuads;  // particles and world text
  gl::UiPass Ui;
  gl::FontAtlas Font;

  ~Impl() {
    glDeleteVertexArrays(1, &EmptyVao);
    glDeleteProgram(MeshProgram);
    glDeleteProgram(SkyProgram);
    glDeleteProgram(QuadProgram);
  }
};

GlRenderer::GlRenderer(Engine& engine, GlSurface& surface) : _engine(engine), _surface(surface) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(Engine& engine, GlSurface& surface, std::string* error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(engine, surface));
  auto impl = std::make_unique<Impl>();
  impl->MeshProgram = gl::BuildProgram(gl::kMeshVertex, gl::kMeshFragment, error);
  if (impl->MeshProgram == 0) return nullptr;
  impl->SkyProgram = gl::BuildProgram(gl::kSkyVertex, gl::kSkyFragment, error);
  if (impl->SkyProgram == 0) return nullptr;
  impl->QuadProgram = gl::BuildProgram(gl::kQuadVertex, gl::kQuadFragment, error);
  if (impl->QuadProgram == 0) return nullptr;
  glGenVertexArrays(1, &impl->EmptyVao);
  for (std::string_view name : ProceduralMeshes::Names()) {
    impl->Meshes.emplace(std::string(name), std::make_unique<gl::MeshBatch>(*ProceduralMeshes::Build(name)));
  }
  std::string fontError;
  if (!impl->Font.Load(gl::FontAtlas::kDefaultFont, &fontError)) Debug::EngineError(fontError);
  renderer->_impl = std::move(impl);
  return renderer;
}

void GlRenderer::Render() {
  Impl& r = *_impl;
  const int width = _surface.Width();
  const int height = _surface.Height();
  if (width <= 0 || height <= 0) return;
  int calls = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, _surface.Framebuffer());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const gl::SceneFrame frame = gl::GatherScene(_engine.GetWorld(), width, height, r.Meshes);

  // Sky behind everything.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(r.SkyProgram);
  glUniform4f(glGetUniformLocation(r.SkyProgram, "uTop"), frame.SkyTop.r, frame.SkyTop.g, frame.SkyTop.b, 1.0f);
  glUniform4f(glGetUniformLocation(r.SkyProgram, "uBottom"), frame.SkyBottom.r, frame.SkyBottom.g,
              frame.SkyBottom.b, 1.0f);
  glBindVertexArray(r.EmptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++calls;

  if (frame.HasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // scene meshes may be mirrored by negative scales
    const GLuint p = r.MeshProgram;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE, frame.ViewProjection.M.data());
    glUniform3f(glGetUniformLocation(p, "uCameraPosition"), frame.CameraPosition.x, frame.CameraPosition.y,
                frame.CameraPosition.z);
    glUniform3f(glGetUniformLocation(p, "uLightDirection"), frame.LightDirection.x, frame.LightDirection.y,
                frame.LightDirection.z);
    glUniform3f(glGetUniformLocation(p, "uLightColor"), frame.LightColor.r, frame.LightColor.g, frame.LightColor.b);
    glUniform3f(glGetUniformLocation(p, "uAmbient"), frame.Ambient.r, frame.Ambient.g, frame.Ambient.b);
    glUniform3f(glGetUniformLocation(p, "uFogColor"), frame.FogColor.r, frame.FogColor.g, frame.FogColor.b);
    glUniform2f(glGetUniformLocation(p, "uFogRange"), frame.FogStart, frame.FogEnd);
    glUniform1i(glGetUniformLocation(p, "uFog"), frame.Fog ? 1 : 0);
    for (auto& [name, batch] : r.Meshes) calls += batch->Draw();

    // Particles and world text: see-through, so they test depth but do not write it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(r.QuadProgram);
    glUniformMatrix4fv(glGetUniformLocation(r.QuadProgram, "uTransform"), 1, GL_FALSE,
                       frame.ViewProjection.M.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.Font.Texture());
    glUniform1i(glGetUniformLocation(r.QuadProgram, "uFont"), 0);
    gl::AddParticles(_engine.GetWorld(), frame, r.WorldQuads);
    if (r.Font.Loaded()) gl::AddWorldText(_engine.GetWorld(), frame, r.Font, r.WorldQuads);
    calls += r.WorldQuads.Draw();
    glDepthMask(GL_TRUE);
  }

  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(r.QuadProgram);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.Font.Texture());
  glUniform1i(glGetUniformLocation(r.QuadProgram, "uFont"), 0);
  calls += r.Ui.Draw(_engine.GetWorld(), width, height, r.Font.Loaded() ? &r.Font : nullptr,
                     glGetUniformLocation(r.QuadProgram, "uTransform"));
  glDisable(GL_BLEND);
  glUseProgram(0);
  _drawCalls = calls;
}

}  // namespace klonkeroo
