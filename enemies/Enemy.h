#pragma once
// An enemy of the level. What the rest of the level reads of it: its kind, how hard it brakes
// the player, where the camera and throws aim, and whether it still lives.

#include "enemies/EnemyState.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Enemy : public Component {
 public:
  EnemyState State = EnemyState::Default;
  // The player's speed factor falls to this when the enemy comes within the slow-down sensor.
  float SlowDownKoef = 0.0f;
  // The enemy's aim point: the camera looks at it, throws aim at it.
  Ref<Transform> ShotPoint;
  bool IsAlive = true;
};

}  // namespace klonkeroo
