#pragma once
// The bats, each its own shape: handle along y from the knob at 0 to the barrel's end near
// 1.05 m, about 4 cm thick at the barrel. Spikes and studs are meshes of their own, so they can
// be steel on a painted bat. The swing's ribbon is here too, for the trail skins' pictures.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/ProceduralMeshes.h"

namespace klonkeroo {

class BatMeshes {
 public:
  static const std::vector<std::string_view>& Names();
  static std::optional<MeshData> Build(std::string_view name);
};

}  // namespace klonkeroo
