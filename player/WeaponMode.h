#pragma once
// What the player holds: the bat follows the finger; a throwable is thrown on release.

#include <cstdint>

namespace klonkeroo {

enum class WeaponMode : std::int32_t {
  Bat = 0,
  Throwable = 1,
};

}  // namespace klonkeroo
