#pragma once
// How a barrel reacts to a blow, and which of a multi-target barrel's three targets it flies to.

#include <cstdint>

namespace klonkeroo {

enum class ExplosiveType : std::int32_t {
  InstantBoom = 0,
  FlyAndBoom = 1,
  CatchAndBoom = 2,  // ignores blows; only another barrel or a flown body sets it off
  OnlyFly = 3,       // lands on its victims and vanishes without exploding
  None = 4,
};

enum class DirectionType : std::int32_t { Forward = 0, Left = 1, Right = 2 };

}  // namespace klonkeroo
