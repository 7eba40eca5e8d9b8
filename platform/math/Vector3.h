/*
 * Supplies the float arithmetic that positions, directions and 2D coordinates are built from.
 * Operators return new values, and the compound assignments are written through them, so each
 * formula stands in one place. Lengths go through std::sqrt and are left out of constexpr, while
 * SqrMagnitude, Dot and Cross can run at compile time. Normalized and MoveTowards check for a
 * near-zero length before dividing by it.
 */
#pragma once
// A point or direction in the world: metres, left-handed, y up, z forward, x right.

#include <cmath>

namespace klonkeroo {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // The divisor isn't checked: zero gives infinities or NaN, so test a length before dividing by
  // it.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  // Compares components exactly, with no tolerance, so results that differ only by rounding are
  // unequal and a vector holding NaN is unequal even to itself.
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Enough for comparing lengths without the root, provided the limit is squared too: (3, 4, 0)
  // gives 25 here and 5 from Magnitude.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; the zero vector stays zero.
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > 1e-12f ? *this / m : Zero();
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // In the left-handed frame Cross(Up, Forward) is Right.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // For Up and Forward the first term is 1 * 1 - 0 * 0 = 1 and the others are 0, giving (1, 0,
    // 0). Swapping the arguments flips the sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  // t clamped to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    // A NaN t fails both comparisons and passes through into the result.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep) {
    const Vector3 delta = target - current;
    const float d = delta.Magnitude();
    // Arriving returns the target itself, so repeated steps end exactly on it: with a step of 3
    // towards z = 10, z = 9 goes straight to 10. The second test keeps a zero distance out of the
    // division when maxStep is negative.
    if (d <= maxStep || d < 1e-12f) return target;
    return current + delta / d * maxStep;
  }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
  return v * s;
}

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace klonkeroo
