#pragma once
// What happens when a struck body arrives where it was sent. The combined values apply their
// parts in the order of the plain ones; a single-target flight knows only the plain ones.

#include <cstdint>

namespace klonkeroo {

enum class FlyDestination : std::int32_t {
  Enemies = 0,
  Bomb = 1,
  Destroy = 2,
  Fall = 3,
  None = 4,
  EnemiesGlass = 5,
  EnemiesBomb = 6,
  GlassBomb = 7,
  EnemiesGlassBomb = 8,
  EnemiesGlassFall = 9,
};

}  // namespace klonkeroo
