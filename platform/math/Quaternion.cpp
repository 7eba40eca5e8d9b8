/*
 * Builds, converts and blends rotations held as unit quaternions, with degrees at the interface
 * and radians inside. Euler composes three AngleAxis turns, and EulerAngles recovers angles from
 * entries of the equivalent matrix. LookRotation goes the other way, from a matrix to a
 * quaternion. RotateTowards measures the gap with Angle and passes Slerp the fraction to cover.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klonkeroo {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -10 reads 350, 360 reads 0.
float WrapDegrees(float degrees) {
  // The result keeps the sign of the input: -370 gives -10, then 350.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative value plus 360 can round to exactly 360.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  // Rounding can leave -0 or values a hair below 360 that print as 360.
  if (wrapped > 359.9999f || wrapped == 0.0f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // Quaternions hold the half angle: 90 degrees about Up gives (0, 0.7071, 0, 0.7071).
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
  // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
  return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
         AngleAxis(degrees.z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Rows of the rotation matrix R = Ry * Rx * Rz that the extraction needs.
  const float r02 = 2.0f * (x * z + w * y);
  const float r12 = 2.0f * (y * z - w * x);
  const float r22 = 1.0f - 2.0f * (x * x + y * y);
  const float r10 = 2.0f * (x * y + w * z);
  const float r11 = 1.0f - 2.0f * (x * x + z * z);
  const float r00 = 1.0f - 2.0f * (y * y + z * z);
  const float r20 = 2.0f * (x * z - w * y);

  // This entry is minus the sine of the pitch; rounding can push it past 1, where asin returns
  // NaN.
  const float sinPitch = std::clamp(-r12, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  // Near 90 degrees of pitch the four entries used here shrink to zero and atan2 would read noise.
  // At pitch 90, yaw 50 with roll 20 comes back as yaw 30, roll 0.
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(r02, r22);
    roll = std::atan2(r10, r11);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    yaw = std::atan2(-r20, r00);
  }
  // Pitch beyond 90 returns as an equal rotation in other numbers: (100, 0, 0) reads (80, 180,
  // 180).
  return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
          WrapDegrees(roll * kRadToDeg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {
    // Forward parallel to up: any right-angle axis will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f)
            .Normalized();
    // A quarter turn about f: for f = Up the cross product gives Forward, and this makes it Right.
    r = Vector3::Cross(r, f) * -1.0f;
  }
  // Rebuilt from f and r because the given up need not be at right angles to forward.
  const Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch first finds a component well away from zero and divides by four times it. A half
  // turn about Up has trace -1, so s is 4 in the m11 branch and q is (0, 1, 0, 0); the trace
  // formula would divide by zero.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  const float d = Vector3::Dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, so any perpendicular axis
  // serves for a half turn; Up steps in when a lies along Right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // Normalizing halves the angle without trigonometry: Right to Up gives (0, 0, 1, 1), which
  // becomes 90 degrees about Forward.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value counts q and -q as the same rotation, so the angle stays within 0 to 180.
  const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quaternion end = b;
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {  // take the short way round
    end = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Here sinTheta nears zero and the weights below lose precision, so blend in a straight line and
  // restore unit length.
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                      a.w + (end.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
          a.w * wa + end.w * wb};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
  const float angle = Angle(from, to);
  // The second test keeps a near-zero angle out of the division, even when maxDegrees is negative.
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is one third.
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace klonkeroo
