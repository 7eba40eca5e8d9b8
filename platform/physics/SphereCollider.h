#pragma once
// A ball-shaped collider around a point of its object.

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;

  // In the object's local space; the radius grows with the largest axis of the object's scale.
  // Both may be written at any time: the world picks them up at the next physics step.
  Vector3 Center;
  float Radius = 0.5f;

  ColliderShape Shape() const override;
};

}  // namespace klonkeroo
