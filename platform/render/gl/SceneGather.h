#pragma once
// What one frame shows, read from the running scenes: the main camera, the light, the scene's
// render settings, and every enabled mesh, skinned mesh and sprite renderer as an instance of
// its mesh.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/Matrix4.h"
#include "platform/render/gl/MeshBatch.h"
#include "platform/render/gl/SeeThrough.h"

namespace klonkeroo {
class World;
}

namespace klonkeroo::gl {

class QuadBatch;

struct SceneFrame {
  bool HasCamera = false;
  Matrix4 ViewProjection;
  Vector3 CameraPosition;
  Vector3 CameraRight = Vector3::Right();
  Vector3 CameraUp = Vector3::Up();
  Vector3 LightDirection = Vector3::Down();  // the way the light travels
  Color LightColor = Color::Black();         // times its intensity; black without a light
  Color Ambient{0.3f, 0.3f, 0.3f, 1.0f};
  bool Fog = false;
  Color FogColor;
  float FogStart = 0.0f;
  float FogEnd = 1.0f;
  Color SkyTop{0.5f, 0.5f, 0.5f, 1.0f};
  Color SkyBottom{0.5f, 0.5f, 0.5f, 1.0f};
};

using MeshBatches = std::map<std::string, std::unique_ptr<MeshBatch>, std::less<>>;

// The batch of the procedural mesh `name`, built and uploaded the first time it is asked for
// (a level draws a handful of the many skin meshes, so the rest cost neither the start nor
// memory); null for a name that is no mesh.
MeshBatch* BatchFor(MeshBatches& batches, std::string_view name);

// Fills the batches' instance lists (when there is a camera) and returns the frame's settings.
// With `seeThrough`, instances whose colour is see-through go there instead of their batch.
SceneFrame GatherScene(const World& world, int width, int height, MeshBatches& batches,
                       SeeThroughList* seeThrough = nullptr);
class FontAtlas;

// Camera-facing quads for the living particles of every playing effect, and for the letters of
// every text in the world (when there is a font).
void AddParticles(const World& world, const SceneFrame& frame, QuadBatch& quads);
// Camera-facing strips of every trail, coloured point by point.
void AddTrails(const World& world, const SceneFrame& frame, QuadBatch& quads);
// A soft dark disc on the ground under every enabled BlobShadow that finds ground near enough.
void AddShadows(const World& world, QuadBatch& quads);
void AddWorldText(const World& world, const SceneFrame& frame, const FontAtlas& font,
                  QuadBatch& quads);

}  // namespace klonkeroo::gl
