#pragma once
// A body the physics world moves. Velocities are in world space; angular velocity is in
// radians per second about each axis.
//
// The fields are the game's side of the body: the physics world reads what the game wrote at
// the start of each step and writes the simulated values back after it. A dynamic body writes
// its world pose into its Transform (through the parent, so child bones of a hierarchy work);
// a kinematic body follows its Transform, and moving that Transform is its kinematic move.

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

enum class ForceMode : std::int32_t {
  Force,           // newtons, spread over one physics step
  Acceleration,    // like Force, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // like Impulse, whatever the mass
};

class Rigidbody : public Component {
 public:
  // Of the centre of mass. Written back after every step for dynamic and kinematic bodies
  // alike (a kinematic body's is the speed of its kinematic move).
  Vector3 Velocity;
  Vector3 AngularVelocity;
  // Moved by code only: forces, gravity and collisions leave it be.
  bool IsKinematic = false;
  bool UseGravity = true;
  // Kilograms; must be positive.
  float Mass = 1.0f;

  // Changes the velocity as the mode says. A kinematic body, or one without a positive mass
  // for the modes that divide by it, ignores the push.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // The object's world pose.
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Kinematic move: the body sweeps to the pose during the next physics step, pushing dynamic
  // bodies in its way. On a dynamic body it is a teleport.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void* _record = nullptr;  // the physics world's bookkeeping while registered
};

}  // namespace klonkeroo
