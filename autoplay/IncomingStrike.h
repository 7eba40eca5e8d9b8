#pragma once
// What the bot strikes before anything else: a projectile an enemy has sent at the player (a
// ball, a bomb, a rocket, a barrel, a giant's missile), struck back as it comes into the bat's
// sweep. It watches each one's flight from frame to frame to know when it gets there.

#include <map>

#include "platform/math/Vector3.h"

namespace klonkeroo {

class GameObject;
class Transform;

class IncomingWatch {
 public:
  // Where, across the ground from the eye, the swept bat meets what comes at it at
  // `closing` metres a real second, `belowEye` metres below the eye: a little further out for
  // a fast one, which crosses the sweep's width while the bat goes across, and nearer in for a
  // low one.
  static float StrikeDistance(float closing, float belowEye);

  // Follows the projectiles in flight over `realDelta` seconds of real time and returns the
  // one that, ahead of the eye (within `widestBearing` degrees of its forward), reaches the
  // bat's sweep within `lead` real seconds; null when none does.
  const Transform* Due(const Transform& eye, float realDelta, float lead, float widestBearing);

 private:
  std::map<const GameObject*, float> _lastDistance;  // across the ground, last frame
};

}  // namespace klonkeroo
