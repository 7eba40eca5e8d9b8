#pragma once

#include <cmath>
// Rotations. Euler angles are degrees applied roll (z), then pitch (x), then yaw (y); in the
// left-handed frame a positive pitch turns Forward down and a positive yaw turns it right.

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  static Quaternion Euler(const Vector3& degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  // Forward along `forward`, up as close to `up` as possible; identity for a zero forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static float Dot(const Quaternion& a, const Quaternion& b);
  // Angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Inline: the physics write-back and every world placement compose rotations many times a
  // frame.
  Quaternion Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
  }

  // Applies `o` first, then this rotation.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  bool operator==(const Quaternion&) const = default;
};

}  // namespace klonkeroo
