#pragma once
// A sprite that is a picture of meshes: "model:MESH/MATERIAL+MESH/MATERIAL…", for instance
// "model:WoodBat/BatWood+BatSpikes/BatSteel"; a material written "#RRGGBB" is a glowing colour
// (for what no material of the scene describes, such as a trail). The renderer draws the parts
// once, off-screen, as the player holds them (turned like the bat in the hands), lit from the
// front, on a clear square, and keeps the picture; the UI then draws it like any other sprite.
// Headless runs never draw it, so the name is all the game and its reports see.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klonkeroo {

struct ModelPart {
  std::string Mesh;
  std::string Material;
  bool operator==(const ModelPart&) const = default;
};

class ModelSprite {
 public:
  static constexpr std::string_view kPrefix = "model:";
  static bool Is(std::string_view spriteName) {
    return spriteName.substr(0, kPrefix.size()) == kPrefix;
  }
  // The parts of a model sprite; nothing when the name is not one or a part lacks its mesh or
  // material (the meshes themselves are checked by the renderer).
  static std::optional<std::vector<ModelPart>> Parse(std::string_view spriteName);
};

}  // namespace klonkeroo
