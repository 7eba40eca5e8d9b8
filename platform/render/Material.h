#pragma once
// How a surface is drawn: a main colour and further colours by shader property name
// ("_EmissionColor" for glow). Materials are shared: many renderers point at one, so a change
// to it shows on all of them; a renderer that needs its own copy asks for one (Renderer).
//
// Materials that renderers hold are named and findable by name, so scene files and copies made
// by Instantiate can refer to them: Material::Named for a shared material, Material::Instance
// for a renderer's own copy.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace klonkeroo {

class Material {
 public:
  // The main colour's property name; GetColor()/SetColor() are shorthands for it.
  static constexpr std::string_view kMainColor = "_Color";

  explicit Material(std::string name = "Material");

  const std::string& Name() const { return _name; }

  klonkeroo::Color GetColor() const { return GetColor(kMainColor); }
  void SetColor(const klonkeroo::Color& color) { SetColor(kMainColor, color); }
  // A property never set reads as transparent black.
  klonkeroo::Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const klonkeroo::Color& color);
  bool HasColor(std::string_view property) const;

  // The live shared material of that name, made (white) if there is none.
  static std::shared_ptr<Material> Named(const std::string& name);
  // The live material of that name (shared or an instance), or null.
  static std::shared_ptr<Material> Find(std::string_view name);
  // A copy of `source` with its own unique name ("Glass (Instance)", "Glass (Instance 2)", ...).
  static std::shared_ptr<Material> Instance(const Material& source);

 private:
  std::string _name;
  std::vector<std::pair<std::string, klonkeroo::Color>> _colors;
};

}  // namespace klonkeroo
