#pragma once
// A cylinder with round ends, the usual shape of a limb.

#include "platform/math/Vector3.h"
#include "platform/physics/CapsuleDirection.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;

  // In the object's local space. Height is end to end, caps included; a height under twice the
  // radius makes a ball.
  Vector3 Center;
  float Radius = 0.5f;
  float Height = 2.0f;
  CapsuleDirection Direction = CapsuleDirection::Y;

  ColliderShape Shape() const override;
};

}  // namespace klonkeroo
