/*
 * Describes the rendering components to the global type registry, giving each type and its listed
 * members a name as text. The work sits in the initialiser of a local static, so the first call
 * does it all and later calls do nothing. The UI types go in first, then the components one after
 * another, with Renderer ahead of the two types that name it as their second type. The text names
 * are separate from the C++ ones: renaming a member leaves its registered name as it was, and a
 * mistyped text name still compiles.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/ButtonTint.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialDefinition.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MaterialMirror.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldAnchor.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/UiTypes.h"

namespace klonkeroo {

void RegisterRenderTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    RegisterUiTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    // _materials is private; Renderer befriends RegisterRenderTypes, and the lambda shares that
    // access because it is written inside the function. Moved to a helper outside, this line would
    // not compile. _instances is not listed, so a material put in a slot through the registry does
    // not count as the renderer's own copy.
    registry.Register<Renderer>("Renderer")
        .Field("Materials", &Renderer::_materials)
        .Field("Mesh", &Renderer::Mesh)
        .State("Tint", &Renderer::Tint);
    // Materials, Mesh and Tint are not listed again here or for SkinnedMeshRenderer; both name
    // Renderer, registered just above, as their second type.
    registry.Register<MeshRenderer, Renderer>("MeshRenderer");
    // Only the mirror's link to its source is listed. The link back, Renderer::_mirrors, is not
    // registered and has to be made with AddMirror.
    registry.Register<MaterialMirror>("MaterialMirror").Field("Source", &MaterialMirror::Source);
    // The constructor sets Mesh to "BlendSphere", so that is what it draws where nothing sets
    // Mesh.
    registry.Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Field("BlendShapeWeights", &SkinnedMeshRenderer::BlendShapeWeights);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("Color", &SpriteRenderer::Color)
        .Field("Sprite", &SpriteRenderer::Sprite);
    registry.Register<TextMesh>("TextMesh")
        .Field("Text", &TextMesh::_text)
        .Field("Color", &TextMesh::Color)
        .Field("CharacterSize", &TextMesh::CharacterSize);
    registry.Register<Camera>("Camera")
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane);
    registry.Register<Light>("Light")
        .Field("Color", &Light::Color)
        .Field("Intensity", &Light::Intensity);
    registry.Register<ButtonTint>("ButtonTint")
        .Field("PressedColor", &ButtonTint::PressedColor)
        .Field("SelectedColor", &ButtonTint::SelectedColor)
        .Field("Selected", &ButtonTint::Selected);
    registry.Register<MaterialDefinition>("MaterialDefinition")
        .Field("Material", &MaterialDefinition::Material)
        .Field("Color", &MaterialDefinition::Color)
        .Field("EmissionColor", &MaterialDefinition::EmissionColor)
        .Field("TopColor", &MaterialDefinition::TopColor)
        .Field("BottomColor", &MaterialDefinition::BottomColor);
    // kSkyTop and kSkyBottom are not listed, as they are constants that name colours of the sky
    // material, not settings.
    registry.Register<RenderSettings>("RenderSettings")
        .Field("AmbientColor", &RenderSettings::AmbientColor)
        .Field("Fog", &RenderSettings::Fog)
        .Field("FogColor", &RenderSettings::FogColor)
        .Field("FogStartDistance", &RenderSettings::FogStartDistance)
        .Field("FogEndDistance", &RenderSettings::FogEndDistance)
        .Field("Skybox", &RenderSettings::Skybox);
    // Comes ahead of ParticleSystem, whose Shape field has this type. A value added to the enum
    // needs a pair here too, or the registry has no name for it.
    registry.RegisterEnum<ParticleShape>("ParticleShape", {{"Square", ParticleShape::Square},
                                                           {"Heart", ParticleShape::Heart},
                                                           {"Confetti", ParticleShape::Confetti}});
    // The public settings are all listed, but of the running burst only whether it plays. The
    // particles, the play count and the random seed stay out of the registry.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("StartColor", &ParticleSystem::StartColor)
        .Field("EndColor", &ParticleSystem::EndColor)
        .Field("Count", &ParticleSystem::Count)
        .Field("Lifetime", &ParticleSystem::Lifetime)
        .Field("Speed", &ParticleSystem::Speed)
        .Field("Size", &ParticleSystem::Size)
        .Field("GravityModifier", &ParticleSystem::GravityModifier)
        .Field("Stretch", &ParticleSystem::Stretch)
        .Field("Soft", &ParticleSystem::Soft)
        .Field("Shape", &ParticleSystem::Shape)
        .Field("Drag", &ParticleSystem::Drag)
        .Field("Spin", &ParticleSystem::Spin)
        .State("IsPlaying", &ParticleSystem::_isPlaying);
    // Time is a member of the trail here, not the Time class that gives the frame's length.
    registry.Register<TrailRenderer>("TrailRenderer")
        .Field("Time", &TrailRenderer::Time)
        .Field("StartWidth", &TrailRenderer::StartWidth)
        .Field("EndWidth", &TrailRenderer::EndWidth)
        .Field("StartColor", &TrailRenderer::StartColor)
        .Field("EndColor", &TrailRenderer::EndColor)
        .Field("MinVertexDistance", &TrailRenderer::MinVertexDistance)
        .Field("Emitting", &TrailRenderer::Emitting);
    registry.Register<BlobShadow>("BlobShadow")
        .Field("Radius", &BlobShadow::Radius)
        .Field("RestHeight", &BlobShadow::RestHeight)
        .Field("FadeHeight", &BlobShadow::FadeHeight)
        .Field("Opacity", &BlobShadow::Opacity)
        .Field("Follow", &BlobShadow::Follow);
    // The three states are registered with their leading underscore, unlike "IsPlaying" and "Text"
    // above, so a lookup by name has to include it.
    registry.Register<WorldAnchor>("WorldAnchor")
        .Field("Target", &WorldAnchor::Target)
        .Field("Offset", &WorldAnchor::Offset)
        .Field("HideBehindCamera", &WorldAnchor::HideBehindCamera)
        .Field("HideFartherThan", &WorldAnchor::HideFartherThan)
        .State("_hidden", &WorldAnchor::_hidden)
        .State("_farAway", &WorldAnchor::_farAway)
        .State("_shownScale", &WorldAnchor::_shownScale);
    // The value itself means nothing; the static just needs one to hold once the registrations are
    // done.
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
