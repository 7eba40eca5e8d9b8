#include "platform/physics/Rigidbody.h"

#include "platform/timing/Time.h"

namespace klonkeroo {

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (IsKinematic) return;
  const bool byMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
  if (byMass && !(Mass > 0.0f)) return;
  const float perMass = byMass ? 1.0f / Mass : 1.0f;
  // Force and Acceleration act over one physics step; the velocity holds their whole effect.
  const float over =
      mode == ForceMode::Force || mode == ForceMode::Acceleration ? Time::FixedDeltaTime() : 1.0f;
  Velocity += force * (perMass * over);
}

}  // namespace klonkeroo
