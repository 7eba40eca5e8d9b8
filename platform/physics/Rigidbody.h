#pragma once
// A body the physics world moves. Velocities are in world space; angular velocity is in
// radians per second about each axis.

#include <cstdint>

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
};

}  // namespace klonkeroo
