#pragma once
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
  Quaternion Normalized() const;

  // Applies `o` first, then this rotation.
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(const Vector3& v) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace klonkeroo
