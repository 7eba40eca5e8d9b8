#pragma once
// A value a track passes through at a time (seconds from the start of its clip).

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct Keyframe {
  float Time = 0.0f;
  Vector3 Value;
};

}  // namespace klonkeroo
