#pragma once
// A ball-shaped collider around a point of its object.

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;

  // In the object's local space.
  Vector3 Center;
  float Radius = 0.5f;
};

}  // namespace klonkeroo
