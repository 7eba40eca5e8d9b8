#pragma once
// The meshes the game draws, made in code: each vertex has a position, a normal and the offsets
// of two blend shapes (zero for meshes without them). Sizes: one metre across; capsules and
// cylinders two metres tall along y; the plane 10 x 10 metres facing up; the quad 1 x 1 facing
// the -z direction (towards a camera looking along z). The shaped meshes of the hands and bats
// are listed too (HandMeshes.h, BatMeshes.h).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct MeshVertex {
  Vector3 Position;
  Vector3 Normal;
  Vector3 Shape0;  // offset at blend-shape weight 100
  Vector3 Shape1;
};

struct MeshData {
  std::vector<MeshVertex> Vertices;
  std::vector<std::uint32_t> Indices;  // triangles
};

class ProceduralMeshes {
 public:
  static const std::vector<std::string_view>& Names();
  // Nothing for a name that is not one of Names().
  static std::optional<MeshData> Build(std::string_view name);
};

}  // namespace klonkeroo
