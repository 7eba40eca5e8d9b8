#pragma once
// The part of a transform an animation track drives.

#include <cstdint>

namespace klonkeroo {

enum class AnimatedProperty : std::int32_t {
  LocalPosition = 0,
  // Euler angles in degrees, interpolated per angle: keys 0 and 360 make a full turn.
  LocalEulerAngles = 1,
  LocalScale = 2,
};

}  // namespace klonkeroo
