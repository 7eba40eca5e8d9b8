#pragma once
// What draws an object's mesh: the enabled flag (Component) and its list of materials.
//
// The materials are shared by default. GetMaterial() gives this renderer its own copy the first
// time it is asked (later calls return the same copy), so a tint on one enemy does not tint all
// of them; SetSharedMaterial puts a shared one back.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/render/Material.h"

namespace klonkeroo {
class MaterialMirror;
}

namespace klonkeroo {

class Renderer : public Component {
 public:
  // The procedural mesh drawn, by name: "Box", "Sphere", "Capsule", "Cylinder", "Plane",
  // "Quad" or "BlendSphere" (a sphere with blend shapes: 0 squashes it, 1 dents its front), or
  // one of the hand and bat meshes (HandMeshes.h, BatMeshes.h).
  // Each is one metre across, but for the Plane, ten metres square like a patch of ground;
  // capsules and cylinders stand two metres tall along y.
  std::string Mesh = "Box";
  // Pulls the drawn colour toward this colour by its alpha, and the glow half as far (0 draws
  // the material as it is). A struck figure flashes white and a fallen one stays darkened this way,
  // while the materials it shares with the living keep their colours.
  klonkeroo::Color Tint = klonkeroo::Color::Clear();

  // The first material's colour and glow (white and none without one) as drawn, after the tint.
  klonkeroo::Color DrawnColor() const;
  klonkeroo::Color DrawnEmission() const;

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first material, or null.
  std::shared_ptr<Material> SharedMaterial() const;
  // Replaces the first material (adding a slot if there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of material `index`, made on the first call; null when the slot
  // is empty or missing.
  Material* GetMaterial(std::size_t index = 0);
  // Whether slot `index` holds a copy this renderer made.
  bool OwnsMaterial(std::size_t index = 0) const;
  // `mirror` is told of every later change of this renderer's materials.
  void AddMirror(MaterialMirror& mirror);

 protected:
  Renderer() = default;

 private:
  friend void RegisterRenderTypes();
  std::vector<std::shared_ptr<Material>> _materials;
  // The copies this renderer made. A slot is its own when it holds one of them; scene data or
  // a copied renderer putting the same material in a slot does not make it so.
  std::vector<std::shared_ptr<Material>> _instances;
  std::vector<Ref<MaterialMirror>> _mirrors;
  void TellMirrors();
};

}  // namespace klonkeroo
