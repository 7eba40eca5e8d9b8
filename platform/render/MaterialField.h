#pragma once
// Lets components hold materials as registered fields: scene files and the report carry the
// material's name, and a name read back resolves to the live material of that name (so a copy
// made by Instantiate shares it), or to a new shared one. An empty name is no material.

#include <memory>

#include "platform/render/Material.h"
#include "platform/scenes/FieldTraits.h"

namespace klonkeroo {

template <>
struct ScalarTraits<std::shared_ptr<Material>> {
  static constexpr FieldKind Kind = FieldKind::String;
  using Element = std::shared_ptr<Material>;
  static FieldValue ToValue(const std::shared_ptr<Material>& m) {
    return FieldValue(m ? m->Name() : std::string());
  }
  static bool FromValue(std::shared_ptr<Material>& m, const FieldValue& v) {
    const auto* name = std::get_if<std::string>(&v);
    if (name == nullptr) return false;
    if (name->empty()) {
      m = nullptr;
    } else if (std::shared_ptr<Material> live = Material::Find(*name)) {
      m = std::move(live);
    } else {
      m = Material::Named(*name);
    }
    return true;
  }
};

}  // namespace klonkeroo
