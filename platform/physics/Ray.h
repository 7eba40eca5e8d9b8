#pragma once
// A half-line in the world: metres, direction need not be unit length.

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct Ray {
  Vector3 Origin;
  Vector3 Direction = Vector3::Forward();
};

}  // namespace klonkeroo
