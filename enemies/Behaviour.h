#pragma once
// What an enemy's projectile does when the player strikes it back.

#include <cstdint>

namespace klonkeroo {

enum class Behaviour : std::int32_t {
  // Flies back to its thrower, homing; whether it blows up there is the thrower's kind's say.
  BackToEnemyAndBlow = 0,
  BackToEnemy = 1,
  // Flies to the pane of glass it was made for.
  BreakGlass = 2,
  // Flies back towards its thrower but turned aside, so it misses.
  BackToEnemyAndDodge = 3,
  // Bursts into pieces on the bat.
  SmashOnBat = 4,
};

}  // namespace klonkeroo
