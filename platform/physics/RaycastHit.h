#pragma once
// What a ray met first.

#include "platform/math/Vector3.h"

namespace klonkeroo {

class Collider;

struct RaycastHit {
  Collider* HitCollider = nullptr;  // valid for the current frame only
  Vector3 Point;
  Vector3 Normal;      // unit, facing the ray's origin side
  float Distance = 0;  // metres from the origin along the unit direction
};

}  // namespace klonkeroo
