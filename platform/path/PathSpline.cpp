#include "platform/path/PathSpline.h"

#include <algorithm>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/objects/ObjectTemplates.h"

namespace klonkeroo {
namespace {

// Chords per segment in the length table: a quarter turn within one segment comes out about
// 0.01 % short, and looking a distance up stays a binary search over a small table.
constexpr int kSamplesPerSegment = 32;

}  // namespace

float PathSpline::Length() const {
  Refresh();
  return _samples.empty() ? 0.0f : _samples.back().Distance;
}

Vector3 PathSpline::PointAtDistance(float distance) const {
  Refresh();
  if (_segments.empty()) return _anchor;
  const Spot at = Locate(distance);
  return _segments[at.Segment].PointAt(at.U);
}

Vector3 PathSpline::TangentAtDistance(float distance) const {
  Refresh();
  if (_segments.empty()) return GetTransform().Forward();
  const Spot at = Locate(distance);
  const SplineSegment& segment = _segments[at.Segment];
  const Vector3 tangent = segment.DerivativeAt(at.U).Normalized();
  return tangent.SqrMagnitude() > 0.0f ? tangent : (segment.End - segment.Start).Normalized();
}

float PathSpline::DistanceOfFraction(float fraction) const {
  return Length() * Mathf::Clamp01(fraction);
}

float PathSpline::FractionOfDistance(float distance) const {
  const float length = Length();
  return length > 0.0f ? Mathf::Clamp01(distance / length) : 0.0f;
}

PathSpline::Placement PathSpline::CurrentPlacement() const {
  const Transform& t = GetTransform();
  const Vector3 origin = t.TransformPoint(Vector3::Zero());
  return {origin, t.TransformPoint(Vector3::Right()) - origin,
          t.TransformPoint(Vector3::Up()) - origin, t.TransformPoint(Vector3::Forward()) - origin};
}

void PathSpline::Refresh() const {
  const Placement placement = CurrentPlacement();
  if (_built && placement == _placement && Points == _builtFrom) return;
  Build(placement);
}

void PathSpline::Build(const Placement& placement) const {
  _built = true;
  _placement = placement;
  _builtFrom = Points;
  _segments.clear();
  _samples.clear();
  _anchor = placement.Origin;
  if (Points.size() < 2) {
    if (!_reportedShort) {
      _reportedShort = true;
      Debug::EngineError("PathSpline on '" + GetGameObject().Path() + "' has " +
                         std::to_string(Points.size()) +
                         (Points.size() == 1 ? " point" : " points") +
                         "; a path needs at least 2, so it stays where its object is");
    }
    return;
  }

  std::vector<Vector3> world;
  world.reserve(Points.size());
  for (const Vector3& p : Points) {
    world.push_back(placement.Origin + placement.X * p.x + placement.Y * p.y + placement.Z * p.z);
  }
  _anchor = world.front();
  _segments = CatmullRomSegments(world);
  if (_segments.empty()) return;

  // Summed in double so a long track doesn't drift.
  double distance = 0.0;
  _samples.reserve(_segments.size() * kSamplesPerSegment + 1);
  _samples.push_back({0.0f, 0, 0.0f, _segments.front().Start});
  for (std::size_t s = 0; s < _segments.size(); ++s) {
    Vector3 previous = _segments[s].Start;
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const float u = static_cast<float>(k) / kSamplesPerSegment;
      const Vector3 point = _segments[s].PointAt(u);
      distance += Vector3::Distance(previous, point);
      previous = point;
      _samples.push_back({static_cast<float>(distance), s, u, point});
    }
  }
}

PathSpline::Spot PathSpline::Locate(float distance) const {
  const float length = _samples.back().Distance;
  if (!(distance > 0.0f)) distance = 0.0f;  // NaN too
  if (distance > length) distance = length;
  const auto after =
      std::upper_bound(_samples.begin() + 1, _samples.end(), distance,
                       [](float d, const Sample& sample) { return d < sample.Distance; });
  if (after == _samples.end()) return {_segments.size() - 1, 1.0f};
  const Sample& b = *after;
  const Sample& a = *(after - 1);
  // The sample that ends a segment is also where the next one starts.
  const float startU = a.Segment == b.Segment ? a.U : 0.0f;
  const float span = b.Distance - a.Distance;
  const float wanted = distance - a.Distance;
  float u = startU + (b.U - startU) * (span > 0.0f ? wanted / span : 0.0f);
  // Where the curve speeds up or slows down within a sample, the straight guess runs ahead or
  // lags by a few percent: a stutter a rider would feel. Two Newton steps on the chord from
  // the sample (as good as the arc at this size) take it out.
  const SplineSegment& segment = _segments[b.Segment];
  for (int i = 0; i < 2; ++i) {
    const float speed = segment.DerivativeAt(u).Magnitude();
    if (speed < 1e-6f) break;
    const float reached = Vector3::Distance(a.Point, segment.PointAt(u));
    u = std::clamp(u + (wanted - reached) / speed, startU, b.U);
  }
  return {b.Segment, u};
}

}  // namespace klonkeroo
