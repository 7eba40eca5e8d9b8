#pragma once
// A box-shaped collider, aligned with its object's axes.

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;

  // In the object's local space: the middle and the full edge lengths, before scale.
  Vector3 Center;
  Vector3 Size = Vector3::One();

  ColliderShape Shape() const override;
};

}  // namespace klonkeroo
