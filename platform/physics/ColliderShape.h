#pragma once
// A collider's geometry as plain numbers, so the physics backend and the geometric queries read
// every kind of collider the same way.

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace klonkeroo {

struct ColliderShape {
  enum class Kind : std::int32_t { Sphere, Box, Capsule };
  Kind Type = Kind::Sphere;
  Vector3 Center;            // object-local
  Quaternion Rotation;       // turns the shape's y axis onto the capsule's axis
  Vector3 HalfExtents;       // box only
  float Radius = 0.0f;       // sphere and capsule
  float HalfSegment = 0.0f;  // capsule: half the distance between its end centres
  bool operator==(const ColliderShape&) const = default;
};

}  // namespace klonkeroo

namespace klonkeroo {

// The shape as the world sees it under the object's lossy scale: radius by the largest
// scale across the axis, lengths by the scale along it. Center is left in local units.
ColliderShape ScaleShape(ColliderShape shape, const Vector3& scale);

}  // namespace klonkeroo
