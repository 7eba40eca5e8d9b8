#pragma once
// An axis-aligned rectangle of the UI: its lower-left corner and its size, in canvas units or
// screen pixels (both with the origin at the bottom-left).

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct UiRect {
  Vector2 Min;
  Vector2 Size;

  constexpr Vector2 Max() const { return Min + Size; }
  constexpr Vector2 Center() const { return Min + Size * 0.5f; }
  // Half-open, so a point on the edge two neighbours share belongs to one of them only; an
  // empty or negative size contains nothing.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= Min.x && p.y >= Min.y && p.x < Min.x + Size.x && p.y < Min.y + Size.y;
  }
  constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace klonkeroo
