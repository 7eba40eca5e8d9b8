#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/UiTypes.h"

namespace klonkeroo {

void RegisterRenderTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    RegisterUiTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Renderer>("Renderer").Field("Materials", &Renderer::_materials);
    registry.Register<MeshRenderer, Renderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Field("BlendShapeWeights", &SkinnedMeshRenderer::BlendShapeWeights);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("Color", &SpriteRenderer::Color)
        .Field("Sprite", &SpriteRenderer::Sprite);
    registry.Register<TextMesh>("TextMesh")
        .Field("Text", &TextMesh::_text)
        .Field("Color", &TextMesh::Color);
    registry.Register<Camera>("Camera")
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("Orthographic", &Camera::Orthographic);
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .State("IsPlaying", &ParticleSystem::_isPlaying);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
