#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

namespace {

// Points stored per trail at most: a fast body with a long trail would otherwise grow without
// bound; the oldest go first.
constexpr std::size_t kMaxPoints = 256;

}  // namespace

void TrailRenderer::OnEnable() {
  _points.clear();
}

void TrailRenderer::LateUpdate() {
  const float now = Time::GameTime();
  const float life = std::max(Time, 0.0f);
  std::erase_if(_points, [&](const Point& p) { return now - p.BornAt > life; });
  if (!Emitting) return;
  const Vector3 head = GetTransform().Position();
  // Two points at least so the head always has a segment to pull along.
  if (_points.size() < 2 ||
      (head - _points[_points.size() - 2].Position).Magnitude() >= MinVertexDistance) {
    _points.push_back({head, now});
    if (_points.size() > kMaxPoints) _points.erase(_points.begin());
  } else {
    _points.back() = {head, now};
  }
}

float TrailRenderer::WidthAt(float age) const {
  return Mathf::Lerp(StartWidth, EndWidth, Time > 0.0f ? age / Time : 1.0f);
}

Color TrailRenderer::ColorAt(float age) const {
  return Color::Lerp(StartColor, EndColor, Time > 0.0f ? std::clamp(age / Time, 0.0f, 1.0f) : 1.0f);
}

std::vector<TrailRenderer::RibbonSection> TrailRenderer::Ribbon(Vector3 viewer) const {
  std::vector<RibbonSection> sections;
  if (_points.size() < 2) return sections;
  const float now = Time::GameTime();
  sections.reserve(_points.size());
  for (std::size_t i = 0; i < _points.size(); ++i) {
    const Vector3 p = _points[i].Position;
    const Vector3 before = _points[i == 0 ? 0 : i - 1].Position;
    const Vector3 after = _points[std::min(i + 1, _points.size() - 1)].Position;
    const Vector3 along = after - before;
    Vector3 side = Vector3::Cross(along, viewer - p);
    // Seen end-on the strip has no breadth to show; any side will do.
    if (side.SqrMagnitude() < 1e-12f) side = Vector3::Cross(along, Vector3::Up());
    if (side.SqrMagnitude() < 1e-12f) side = Vector3::Right();
    side = side.Normalized() * (WidthAt(now - _points[i].BornAt) * 0.5f);
    sections.push_back({p - side, p + side, ColorAt(now - _points[i].BornAt)});
  }
  return sections;
}

}  // namespace klonkeroo
