#pragma once
// A half-line in the world, as the camera casts it through a screen point. The camera and the
// physics queries share one ray type, so a ray from the camera goes straight into a raycast.

#if __has_include("platform/physics/Ray.h")
#include "platform/physics/Ray.h"
#else
#include "platform/math/Vector3.h"

namespace klonkeroo {

struct Ray {
  Vector3 Origin;
  Vector3 Direction = Vector3::Forward();
};

}  // namespace klonkeroo
#endif
