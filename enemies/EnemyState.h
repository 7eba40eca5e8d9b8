#pragma once
// The kinds of enemy. One value per enemy, set in the scene data, decides how it reacts to the
// player, how it attacks and how a blow on it is resolved.

#include <cstdint>

namespace klonkeroo {

enum class EnemyState : std::int32_t {
  Default = 0,
  Target = 1,
  Rocket = 2,
  Baseball = 3,
  OneBombThrower = 4,
  TwoBombThrower = 5,
  Shield = 6,
  Bat = 7,
  Mannequin = 8,
  ShieldArena = 9,
  Ninja = 10,
  ShieldBarrel = 11,
  TestEnemy = 12,
  WoodBarrel = 13,
  RocketWithShield = 14,
  GiantBossThrowingEnemies = 15,
};

}  // namespace klonkeroo
