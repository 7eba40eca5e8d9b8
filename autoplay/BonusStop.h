#pragma once
// The bot at the bonus mini-game: the pointer runs to and fro over the multipliers, and the
// claim freezes it where it is when the press lifts. Like a player who has got the rhythm, the
// bot presses so that the lift comes with the pointer over the middle, the x5.

#include "platform/objects/Object.h"

namespace klonkeroo {

class GameObject;
class Transform;

class BonusStop {
 public:
  // Watches the pointer of the mini-game `panel` (null when none is up) for `realDelta` more
  // seconds; true when a tap pressed now lifts with the pointer over the x5.
  bool Due(const GameObject* panel, float realDelta);

 private:
  Ref<const Transform> _pointer;
  float _lastX = 0.0f;
  bool _seen = false;
};

}  // namespace klonkeroo
