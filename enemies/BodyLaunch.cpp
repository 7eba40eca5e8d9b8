/*
 * Turns a blow on one bone into a rigid launch of the whole body. It sums mass and momentum,
 * scales the impulse so that the push stays within the limits, adds the drift the body already
 * had, and writes one shared velocity and spin into every bone.
 */
#include "enemies/BodyLaunch.h"

#include <algorithm>

namespace klonkeroo {

void LaunchBody(std::vector<BoneState>& bones, std::size_t struck, Vector3 velocity,
                const BodyLaunchLimits& limits) {
  if (struck >= bones.size()) return;
  float mass = 0.0f;
  Vector3 centre, momentum;
  for (const BoneState& bone : bones) {
    mass += bone.Mass;
    centre += bone.Position * bone.Mass;
    momentum += bone.Velocity * bone.Mass;
  }
  if (!(mass > 0.0f)) return;
  centre = centre / mass;
  const BoneState& hit = bones[struck];
  const Vector3 impulse = (velocity - hit.Velocity) * hit.Mass;
  const float pushed = impulse.Magnitude() / mass;
  if (!(pushed > 0.0f)) return;
  // A bone of mass 2 changed by 30 in a body of mass 60 pushes it at 1, raised to 7; scale is then
  // 7, and the spin uses it too.
  const float speed = std::clamp(pushed, limits.MinSpeed, limits.MaxSpeed);
  const float scale = speed / pushed;
  // What the body already had (a walk, an animation's last move) does not add to the limit.
  Vector3 shared = momentum / mass + impulse * (scale / mass);
  if (shared.Magnitude() > limits.MaxSpeed) shared = shared.Normalized() * limits.MaxSpeed;
  Vector3 spin =
      Vector3::Cross(hit.Position - centre, impulse) * (scale / (mass * limits.Gyration));
  if (spin.Magnitude() > limits.MaxSpin) spin = spin.Normalized() * limits.MaxSpin;
  for (BoneState& bone : bones) {
    bone.Velocity = shared + Vector3::Cross(spin, bone.Position - centre);
    bone.AngularVelocity = spin;
  }
}

}  // namespace klonkeroo
