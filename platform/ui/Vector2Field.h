#pragma once
// Lets components hold a Vector2 as a registered field. The registry has no 2-vector kind, so
// files and the report write it as a 3-vector whose third number is 0 (and ignored on reading).

#include "platform/math/Vector3.h"
#include "platform/scenes/FieldTraits.h"

namespace klonkeroo {

template <>
struct ScalarTraits<Vector2> {
  static constexpr FieldKind Kind = FieldKind::Vector3;
  using Element = Vector2;
  static FieldValue ToValue(const Vector2& v) { return FieldValue(Vector3{v.x, v.y, 0.0f}); }
  static bool FromValue(Vector2& v, const FieldValue& value) {
    const auto* p = std::get_if<Vector3>(&value);
    if (p == nullptr) return false;
    v = Vector2{p->x, p->y};
    return true;
  }
};

}  // namespace klonkeroo
