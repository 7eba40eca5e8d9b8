#pragma once
// A point on the arc from start to end `height` above the straight line at its middle. The
// straight part stops at the end (t clamped to 1) while the arc keeps bending down past it,
// so a flight that overruns its time by a frame ends just below its end point.

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace klonkeroo::MathParabola {

inline Vector3 Parabola(const Vector3& start, const Vector3& end, float height, float t) {
  const float c = Mathf::Clamp01(t);
  const float arc = 4.0f * height * t - 4.0f * height * t * t;
  return Vector3{start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + arc,
                 start.z + (end.z - start.z) * c};
}

}  // namespace klonkeroo::MathParabola
