#pragma once
// Lets components hold a Sprite as a registered field: scene files and the report carry its name.

#include "platform/scenes/FieldTraits.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

template <>
struct ScalarTraits<Sprite> {
  static constexpr FieldKind Kind = FieldKind::String;
  using Element = Sprite;
  static FieldValue ToValue(const Sprite& sprite) { return FieldValue(sprite.Name()); }
  static bool FromValue(Sprite& sprite, const FieldValue& v) {
    const auto* name = std::get_if<std::string>(&v);
    if (name == nullptr) return false;
    sprite = Sprite(*name);
    return true;
  }
};

}  // namespace klonkeroo
