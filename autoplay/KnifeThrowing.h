#pragma once
// The bot on a throwing level: it taps the enemy it means to hit, and the release throws the
// knife at it, one throw at a time as a fresh knife grows in the hand.

#include <optional>

#include "platform/math/Vector3.h"

namespace klonkeroo {

class Camera;
class GameController;

// Where on the screen to tap to throw at the nearest living listed enemy (at its chest),
// treasure chest or beach ball still waiting on the track, ahead of the camera and within
// `range` metres, or nothing when none is.
std::optional<Vector2> KnifeTarget(const Camera& camera, const GameController& controller,
                                   float range);

}  // namespace klonkeroo
