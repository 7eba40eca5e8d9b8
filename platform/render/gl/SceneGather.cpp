/*
 * Turns the world's active objects and their enabled components into what a frame draws.
 * GatherScene reads the main camera, the light and the settings into a SceneFrame and pushes mesh
 * instances into the batches or the see-through list. The Add functions append quads for
 * particles, trails, ground shadows and text to a QuadBatch. GatherScene has to run before
 * AddParticles, AddTrails and AddWorldText, because these take the camera's position or axes from
 * the frame it returns. The batch map belongs to the caller and outlives the gathering, so the
 * instance lists inside it carry the result on to the drawing.
 */
#include "platform/render/gl/SceneGather.h"

#include <cmath>
#include <optional>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/QuadBatch.h"

namespace klonkeroo::gl {
namespace {

MeshInstance InstanceOf(const Transform& t, const Color& color, const Color& emission) {
  MeshInstance instance{};
  const Quaternion rotation = t.Rotation();
  const Vector3 scale = t.LossyScale();
  instance.Model = Matrix4::TRS(t.Position(), rotation, scale).M;
  // Normals go through the inverse transpose of rotation x scale: the rotated axes over scale.
  const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(),
                           rotation * Vector3::Forward()};
  // A scale of zero gives a factor of zero instead of an infinity, so an object flattened along
  // one axis still yields finite normals. With scale (2, 1, 0) the factors are 0.5, 1 and 0.
  const float inverse[3] = {scale.x != 0.0f ? 1.0f / scale.x : 0.0f,
                            scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                            scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
  for (int c = 0; c < 3; ++c) {
    // Column c starts at index c * 3, so the matrix is stored column by column with three floats
    // to a column.
    instance.Normal[c * 3 + 0] = axes[c].x * inverse[c];
    instance.Normal[c * 3 + 1] = axes[c].y * inverse[c];
    instance.Normal[c * 3 + 2] = axes[c].z * inverse[c];
  }
  instance.Color = {color.r, color.g, color.b, color.a};
  instance.Emission = {emission.r, emission.g, emission.b, emission.a};
  return instance;
}

void ReportUnknownMesh(const Renderer& renderer) {
  // Once per name, not once per frame.
  static std::set<std::string> reported;
  // insert().second is true just for the first insertion of a name. The set is keyed by mesh name
  // and lives as long as the process, so a second object naming the same missing mesh adds no
  // message.
  if (reported.insert(renderer.Mesh).second) {
    Debug::EngineError("renderer on '" + renderer.GetGameObject().Path() + "' names no mesh '" +
                       renderer.Mesh + "'; it is not drawn");
  }
}

void ReadSettings(const RenderSettings& settings, SceneFrame& frame) {
  frame.Ambient = settings.AmbientColor;
  frame.Fog = settings.Fog;
  frame.FogColor = settings.FogColor;
  frame.FogStart = settings.FogStartDistance;
  frame.FogEnd = settings.FogEndDistance;
  // Without a skybox the frame keeps the default sky colours of SceneFrame. A material that lacks
  // one of the two named colours lends its plain colour instead; lacking both, it gives a sky of a
  // single colour.
  if (const Material* sky = settings.Skybox.get()) {
    frame.SkyTop = sky->HasColor(RenderSettings::kSkyTop) ? sky->GetColor(RenderSettings::kSkyTop)
                                                          : sky->GetColor();
    frame.SkyBottom = sky->HasColor(RenderSettings::kSkyBottom)
                          ? sky->GetColor(RenderSettings::kSkyBottom)
                          : sky->GetColor();
  }
}

}  // namespace

// The map's transparent comparison lets the lookup take the string_view as it is, and a
// std::string is made only when a new batch is stored. A failed build stores nothing, so the map
// gains no null entry and the name is tried again on the next call.
MeshBatch* BatchFor(MeshBatches& batches, std::string_view name) {
  if (const auto found = batches.find(name); found != batches.end()) return found->second.get();
  const std::optional<MeshData> mesh = ProceduralMeshes::Build(name);
  if (!mesh) return nullptr;
  // The batch sits behind a unique_ptr, so the returned pointer stays good while the map grows.
  // The see-through list relies on that, as it keeps such pointers while further batches are
  // added.
  return batches.emplace(std::string(name), std::make_unique<MeshBatch>(*mesh)).first->second.get();
}

SceneFrame GatherScene(const World& world, int width, int height, MeshBatches& batches,
                       SeeThroughList* seeThrough) {
  SceneFrame frame;
  // Without a camera, meshes and sprites are skipped below, but the light and the render settings
  // are still read, so the frame's ambient, fog and sky values hold either way.
  const Camera* camera = MainCamera(world);
  if (camera != nullptr) {
    const CameraView view = CameraView::Of(*camera, width, height);
    frame.HasCamera = true;
    frame.ViewProjection = view.Projection() * view.View();
    frame.CameraPosition = view.Position;
    frame.CameraRight = view.Rotation * Vector3::Right();
    frame.CameraUp = view.Rotation * Vector3::Up();
  }
  bool haveLight = false, haveSettings = false;
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (!component->Enabled()) continue;
      Component* c = component.get();
      if (auto* renderer = dynamic_cast<Renderer*>(c)) {
        if (!frame.HasCamera) continue;
        MeshBatch* const batch = BatchFor(batches, renderer->Mesh);
        if (batch == nullptr) {
          ReportUnknownMesh(*renderer);
          // Moves on to the object's next component, not to the next object, so a light on the
          // same object is still found.
          continue;
        }
        MeshInstance instance =
            InstanceOf(object->GetTransform(), renderer->DrawnColor(), renderer->DrawnEmission());
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
          // Blend shape weights are given in percent: 50 becomes 0.5. The instance carries the
          // first two shapes. They must be set before the push below, which copies the instance.
          instance.Weights = {skinned->GetBlendShapeWeight(0) / 100.0f,
                              skinned->GetBlendShapeWeight(1) / 100.0f};
        }
        // An alpha of exactly 1 counts as opaque. With a null list, see-through instances join
        // their batch like the others.
        if (seeThrough != nullptr && instance.Color[3] < 1.0f) {
          seeThrough->emplace_back(batch, instance);
        } else {
          batch->Instances().push_back(instance);
        }
      } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
        // A flat picture shows its colour whatever the light: all of it as emission.
        if (frame.HasCamera) {
          BatchFor(batches, "Quad")
              ->Instances()
              .push_back(InstanceOf(object->GetTransform(), Color{0, 0, 0, sprite->Color.a},
                                    sprite->Color));
        }
      } else if (auto* light = dynamic_cast<Light*>(c); light != nullptr && !haveLight) {
        haveLight = true;
        frame.LightDirection = object->GetTransform().Forward().Normalized();
        // The intensity is multiplied in here without clamping: a channel of 0.8 at intensity 2
        // becomes 1.6.
        frame.LightColor =
            Color{light->Color.r * light->Intensity, light->Color.g * light->Intensity,
                  light->Color.b * light->Intensity, 1.0f};
      } else if (auto* settings = dynamic_cast<RenderSettings*>(c);
                 settings != nullptr && !haveSettings) {
        haveSettings = true;
        ReadSettings(*settings, frame);
      }
    }
  }
  return frame;
}

void AddParticles(const World& world, const SceneFrame& frame, QuadBatch& quads) {
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const ParticleSystem* system : object->GetComponents<ParticleSystem>()) {
      if (!system->Enabled()) continue;
      // Size is the full width of a particle, so the offsets from its centre are half of it.
      const Vector3 right = frame.CameraRight * (system->Size * 0.5f);
      const Vector3 up = frame.CameraUp * (system->Size * 0.5f);
      for (const ParticleSystem::Particle& p : system->Particles()) {
        // The streak's length is speed times Stretch: a speed of 4 with a Stretch of 0.1 leaves a
        // tail 0.4 long.
        const Vector3 tail = p.Velocity * system->Stretch;
        const Vector3 toCamera = frame.CameraPosition - p.Position;
        const Vector3 across = Vector3::Cross(toCamera, tail);
        // The cross product vanishes when the particle stands still or moves straight along the
        // line to the camera. There is then no direction to widen the streak in, so the particle
        // falls through to the shapes below. A streak that is drawn ignores Shape and Soft.
        if (system->Stretch > 0.0f && across.SqrMagnitude() > 1e-12f) {
          // A streak from the particle back along its motion, turned to face the camera.
          const Vector3 side = across.Normalized() * (system->Size * 0.5f);
          const Vector3 corners[4] = {p.Position - side, p.Position + side,
                                      p.Position - tail + side, p.Position - tail - side};
          quads.Add(corners, system->ColorOf(p));
          continue;
        }
        if (system->Shape == ParticleShape::Confetti) {
          // A strip twice as long as wide, turned in the view by its angle and narrowed as
          // it flips edge on.
          const float c = std::cos(p.Angle);
          const float s = std::sin(p.Angle);
          const Vector3 along = right * c + up * s;
          // This is the direction square to `along`, at half its length. At angle 0 with Size 0.2
          // and a flip factor of 1, the strip is 0.2 wide and 0.1 high.
          const Vector3 side = (up * c - right * s) * (0.5f * ParticleSystem::FlipOf(p));
          const Vector3 corners[4] = {p.Position - along - side, p.Position + along - side,
                                      p.Position + along + side, p.Position - along + side};
          quads.Add(corners, system->ColorOf(p));
          continue;
        }
        const Vector3 corners[4] = {p.Position - right - up, p.Position + right - up,
                                    p.Position + right + up, p.Position - right + up};
        // The heart shape is tested before Soft, so a heart with Soft set still goes through
        // AddHeart.
        if (system->Shape == ParticleShape::Heart) {
          quads.AddHeart(corners, system->ColorOf(p));
        } else if (system->Soft) {
          quads.AddSoft(corners, system->ColorOf(p));
        } else {
          quads.Add(corners, system->ColorOf(p));
        }
      }
    }
  }
}

void AddTrails(const World& world, const SceneFrame& frame, QuadBatch& quads) {
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const TrailRenderer* trail : object->GetComponents<TrailRenderer>()) {
      if (!trail->Enabled()) continue;
      const std::vector<TrailRenderer::RibbonSection> ribbon = trail->Ribbon(frame.CameraPosition);
      // Each quad joins a section to the one before it, so n sections give n - 1 quads. Starting
      // at 1 means an empty or single-section ribbon adds nothing, with no unsigned subtraction
      // that could wrap.
      for (std::size_t i = 1; i < ribbon.size(); ++i) {
        const TrailRenderer::RibbonSection& a = ribbon[i - 1];
        const TrailRenderer::RibbonSection& b = ribbon[i];
        auto vertex = [](const Vector3& p, const Color& c) {
          // The values after the colour follow the order used in AddImage of UiPass.cpp: no
          // texture, local position zero, fill mode 0, amount 1, start 0, turn 1.
          return QuadVertex{p.x, p.y, p.z, 0, 0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 1, 0, 1};
        };
        // The corners run around the quad, left and right of one section, then right and left of
        // the next. Going left to right twice would cross the quad over itself. Neighbouring quads
        // share an edge and its colour, so the ribbon shows no step.
        const QuadVertex quad[4] = {vertex(a.Left, a.Color), vertex(a.Right, a.Color),
                                    vertex(b.Right, b.Color), vertex(b.Left, b.Color)};
        quads.Add(quad);
      }
    }
  }
}

void AddShadows(const World& world, QuadBatch& quads) {
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const BlobShadow* shadow : object->GetComponents<BlobShadow>()) {
      if (!shadow->Enabled()) continue;
      const std::optional<BlobShadow::Spot> spot = shadow->Find();
      if (!spot) continue;
      // Two axes across the ground, whatever way it slopes.
      const Vector3 seed = std::abs(spot->Normal.x) < 0.9f ? Vector3::Right() : Vector3::Forward();
      const Vector3 u = Vector3::Cross(spot->Normal, seed).Normalized() * spot->Radius;
      const Vector3 v = Vector3::Cross(u, spot->Normal).Normalized() * spot->Radius;
      // The quad is a square with sides of twice the radius, centred on the spot and lying in the
      // ground's plane.
      const Vector3 corners[4] = {spot->Center - u - v, spot->Center + u - v, spot->Center + u + v,
                                  spot->Center - u + v};
      quads.AddSoft(corners, Color{0, 0, 0, spot->Alpha});
    }
  }
}

void AddWorldText(const World& world, const SceneFrame& frame, const FontAtlas& font,
                  QuadBatch& quads) {
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const TextMesh* text : object->GetComponents<TextMesh>()) {
      if (!text->Enabled() || text->GetText().empty()) continue;
      // The line height at font size 1 turns CharacterSize into a font size. With an ascent of 0.9
      // and a descent of 0.3, a CharacterSize of 0.6 gives 0.6 / 1.2 = 0.5.
      const float lineHeight = font.Ascent(1.0f) + font.Descent(1.0f);
      const float size = text->CharacterSize / lineHeight;  // metres per unit of font size
      const float width = font.Measure(text->GetText(), size);
      const Vector3 center = object->GetTransform().Position();
      // The origin is the left end of the baseline. Going down by half of ascent minus descent
      // centres the line: with 0.45 and 0.15 the baseline lies 0.15 below the centre, and the line
      // reaches 0.3 above and below it.
      const Vector3 origin = center - frame.CameraRight * (width * 0.5f) -
                             frame.CameraUp * ((font.Ascent(size) - font.Descent(size)) * 0.5f);
      font.Emit(quads, text->GetText(), origin, frame.CameraRight, frame.CameraUp, size,
                text->Color);
    }
  }
}

}  // namespace klonkeroo::gl
