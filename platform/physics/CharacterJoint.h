#pragma once
// Ties the Rigidbody of its object to ConnectedBody at a shared point, with angular limits.
// The pose of both bodies when the joint first joins the world is its rest pose.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/physics/JointKind.h"
#include "platform/physics/Rigidbody.h"

namespace klonkeroo {

class CharacterJoint : public Component {
 public:
  Ref<Rigidbody> ConnectedBody;
  JointKind Kind = JointKind::ConeTwist;
  // The shared point and the joint's axis, in this object's local space.
  Vector3 Anchor;
  Vector3 Axis = Vector3::Up();
  // Degrees. ConeTwist: the cone's half angle and the twist either way. Hinge: the turn
  // about Axis from the rest pose, LowLimit <= 0 <= HighLimit.
  float SwingLimit = 30.0f;
  float TwistLimit = 20.0f;
  float LowLimit = -90.0f;
  float HighLimit = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void* _record = nullptr;
};

}  // namespace klonkeroo
