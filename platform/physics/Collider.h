#pragma once
// The shape an object touches others with. The trigger hooks of Component receive it. This is
// the common part; SphereCollider, BoxCollider and CapsuleCollider derive from it.
//
// An enabled collider of an active object takes part in the physics world from the next
// physics step (or query) on. It belongs to the nearest enabled Rigidbody on its object or up
// the hierarchy; without one it is static.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/physics/ColliderShape.h"

namespace klonkeroo {

class Rigidbody;

class Collider : public Component {
 public:
  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing.
  bool IsTrigger = false;

  // The point of the collider nearest to `worldPoint`: the point itself when it is inside.
  Vector3 ClosestPoint(const Vector3& worldPoint) const;
  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // The shape in the object's local space, before the object's scale.
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;
  void* _record = nullptr;  // the physics world's bookkeeping while registered
};

}  // namespace klonkeroo
