#pragma once
// A blow on one bone of a fallen body, shared out over the whole body as if it were rigid for
// the instant of the blow: the body's centre of mass takes the blow's momentum and the body
// turns about it, so it sails off whole instead of one limb being torn ahead of the rest.
// The speed the body leaves at is kept within what a level can hold on screen.

#include <vector>

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct BoneState {
  float Mass = 1.0f;
  Vector3 Position;
  Vector3 Velocity;
  Vector3 AngularVelocity;
};

struct BodyLaunchLimits {
  // Metres per second of the centre of mass: a glancing blow still sends the body off, the
  // hardest (with whatever the body already had) keeps it within the level.
  float MinSpeed = 7.0f;
  float MaxSpeed = 14.0f;
  // Radians per second of the tumble.
  float MaxSpin = 12.0f;
  // Squared radius of gyration of a tumbling body, square metres.
  float Gyration = 0.12f;
};

// What the blow would have done to the struck bone alone: set its velocity to `velocity`. The
// bones' velocities are replaced by the shared launch; the momentum the blow gave keeps its
// direction.
void LaunchBody(std::vector<BoneState>& bones, std::size_t struck, Vector3 velocity,
                const BodyLaunchLimits& limits = {});

}  // namespace klonkeroo
