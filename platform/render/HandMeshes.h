#pragma once
// The player's two hands on the bat's handle, as seen in first person: in the bat's frame
// (handle along y from its knob at 0, the camera on the -z side), the lower hand by the knob,
// the upper one above it, the forearms running back and down towards the camera. The hand
// skins share the pose and differ in build: bare fingers, a padded glove, a boxing mitt,
// jointed metal, cut crystal. Forearms, cuffs and sleeves are meshes of their
// own, so that they can wear
// their own material.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/ProceduralMeshes.h"

namespace klonkeroo {

class HandMeshes {
 public:
  static const std::vector<std::string_view>& Names();
  static std::optional<MeshData> Build(std::string_view name);
};

}  // namespace klonkeroo
