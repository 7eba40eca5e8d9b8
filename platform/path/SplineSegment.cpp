#include "platform/path/SplineSegment.h"

#include <cmath>
#include <cstddef>

namespace klonkeroo {
namespace {

// Closer than this (a micrometre) counts as the same point.
constexpr float kSamePoint = 1e-6f;

// Centripetal knot spacing: the square root of the distance between neighbours.
float Knot(const Vector3& a, const Vector3& b) {
  return std::sqrt(Vector3::Distance(a, b));
}

// The tangent at `p1` on the segment p1 -> p2 (spacing d12), from its neighbours p0 and p2.
Vector3 TangentAt(const Vector3& p0, const Vector3& p1, const Vector3& p2, float d01, float d12) {
  return ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
}

}  // namespace

Vector3 SplineSegment::PointAt(float u) const {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return Start * (2 * u3 - 3 * u2 + 1) + StartTangent * (u3 - 2 * u2 + u) +
         End * (-2 * u3 + 3 * u2) + EndTangent * (u3 - u2);
}

Vector3 SplineSegment::DerivativeAt(float u) const {
  const float u2 = u * u;
  return Start * (6 * u2 - 6 * u) + StartTangent * (3 * u2 - 4 * u + 1) + End * (-6 * u2 + 6 * u) +
         EndTangent * (3 * u2 - 2 * u);
}

std::vector<SplineSegment> CatmullRomSegments(const std::vector<Vector3>& points) {
  std::vector<Vector3> p;
  for (const Vector3& point : points) {
    if (p.empty() || Vector3::Distance(p.back(), point) > kSamePoint) p.push_back(point);
  }
  std::vector<SplineSegment> segments;
  if (p.size() < 2) return segments;
  const std::size_t last = p.size() - 1;
  // Mirrored neighbours beyond the ends keep the end tangents pointing at the next point.
  const Vector3 before = p[0] * 2.0f - p[1];
  const Vector3 after = p[last] * 2.0f - p[last - 1];
  segments.reserve(last);
  for (std::size_t i = 0; i < last; ++i) {
    const Vector3& p0 = i == 0 ? before : p[i - 1];
    const Vector3& p1 = p[i];
    const Vector3& p2 = p[i + 1];
    const Vector3& p3 = i + 1 == last ? after : p[i + 2];
    const float d01 = Knot(p0, p1);
    const float d12 = Knot(p1, p2);
    const float d23 = Knot(p2, p3);
    // TangentAt(p3, p2, p1) is the tangent at p2 seen backwards, hence the sign.
    segments.push_back(
        {p1, p2, TangentAt(p0, p1, p2, d01, d12), TangentAt(p3, p2, p1, d23, d12) * -1.0f});
  }
  return segments;
}

}  // namespace klonkeroo
