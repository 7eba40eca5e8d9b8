#pragma once
// One procedural mesh on the GPU and the instances of it drawn this frame: every renderer that
// shows the mesh becomes one instance, and all of them go out in a single instanced draw.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/ProceduralMeshes.h"
#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

struct MeshInstance {
  std::array<float, 16> Model;  // column-major
  std::array<float, 9> Normal;  // columns of the normal matrix
  std::array<float, 4> Color;
  std::array<float, 4> Emission;
  std::array<float, 2> Weights;  // blend shapes, 0..1
};

class MeshBatch {
 public:
  explicit MeshBatch(const MeshData& mesh);
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  std::vector<MeshInstance>& Instances() { return _instances; }
  // Puts the gathered instances nearest `eye` first (by their origins, ties kept in gathering
  // order), so the depth test turns away what they hide before it is shaded; returns the squared
  // distance of the nearest, or infinity when there is none.
  float SortNearestFirst(const Vector3& eye);
  // Draws and forgets the gathered instances; the number of draw calls made (0 or 1).
  int Draw();

 private:
  GLuint _vao = 0;
  GLuint _vertices = 0;
  GLuint _indices = 0;
  GLuint _instanceBuffer = 0;
  GLsizei _indexCount = 0;
  std::vector<MeshInstance> _instances;
  std::vector<std::pair<float, std::uint32_t>> _order;  // kept to spare a frame's allocations
  std::vector<MeshInstance> _sorted;
};

}  // namespace klonkeroo::gl
