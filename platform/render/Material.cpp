/*
 * Keeps colours by property name and a table of weak references through which live materials are
 * found by name. Named and Instance ask Live whether a name is taken, then pass new materials to
 * Enter, the one place that adds to the table. A material built directly with the constructor
 * never enters it, so Find cannot see it.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <unordered_map>

namespace klonkeroo {
namespace {

// Every named material alive, by name. Weak, so a material nobody holds any more goes away and
// its name can be used again.
std::unordered_map<std::string, std::weak_ptr<Material>>& Library() {
  static std::unordered_map<std::string, std::weak_ptr<Material>> library;
  return library;
}

std::shared_ptr<Material> Live(std::string_view name) {
  auto& library = Library();
  auto it = library.find(std::string(name));
  if (it == library.end()) return nullptr;
  std::shared_ptr<Material> material = it->second.lock();
  // An expired entry is erased on lookup, which frees its name at once.
  if (!material) library.erase(it);
  return material;
}

std::shared_ptr<Material> Enter(std::shared_ptr<Material> material) {
  auto& library = Library();
  // Names of materials that have gone are dropped now and then, so the table stays small.
  if (library.size() > 64) std::erase_if(library, [](const auto& e) { return e.second.expired(); });
  // Assignment replaces an entry already under this name; both callers have first seen through
  // Live that no living material has it.
  library[material->Name()] = material;
  return material;
}

}  // namespace

Material::Material(std::string name) : _name(std::move(name)) {
  // The main colour is there from the start, so HasColor(kMainColor) is true even before it is
  // set.
  _colors.emplace_back(std::string(kMainColor), klonkeroo::Color::White());
}

klonkeroo::Color Material::GetColor(std::string_view property) const {
  for (const auto& [name, color] : _colors) {
    if (name == property) return color;
  }
  return klonkeroo::Color::Clear();
}

void Material::SetColor(std::string_view property, const klonkeroo::Color& color) {
  for (auto& [name, value] : _colors) {
    if (name == property) {
      value = color;
      return;
    }
  }
  _colors.emplace_back(std::string(property), color);
}

bool Material::HasColor(std::string_view property) const {
  return std::any_of(_colors.begin(), _colors.end(),
                     [&](const auto& entry) { return entry.first == property; });
}

std::shared_ptr<Material> Material::Named(const std::string& name) {
  if (std::shared_ptr<Material> live = Live(name)) return live;
  return Enter(std::make_shared<Material>(name));
}

std::shared_ptr<Material> Material::Find(std::string_view name) {
  return Live(name);
}

std::shared_ptr<Material> Material::Instance(const Material& source) {
  const std::string base = source.Name() + " (Instance";
  std::string name = base + ")";
  // If "Glass (Instance)" is alive, n = 2 tries "Glass (Instance 2)", and so on. Numbers of
  // expired copies are used again.
  for (int n = 2; Live(name); ++n) name = base + " " + std::to_string(n) + ")";
  auto copy = std::make_shared<Material>(source);
  // Renamed before Enter, which files the copy under its current name.
  copy->_name = std::move(name);
  return Enter(std::move(copy));
}

}  // namespace klonkeroo
