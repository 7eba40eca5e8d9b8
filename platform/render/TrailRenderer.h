#pragma once
// A ribbon left behind a moving object: the object's position is recorded as it moves, each
// recorded point lives for `Time` seconds of scaled game time, and the ribbon through the points
// narrows and fades from the head (the object, StartWidth and StartColor) to the oldest point
// (EndWidth and EndColor). The renderer draws it as a camera-facing strip; Ribbon() gives the
// same strip as values, so trails can be checked without a window.
//
//   "components": [{"type": "TrailRenderer", "fields": {"Time": 0.4, "StartWidth": 0.2,
//                   "StartColor": [1, 1, 1, 0.8], "EndColor": [1, 1, 1, 0]}}]
//
// Switching `Emitting` off lets the ribbon shrink away behind a still object; Clear() forgets it
// at once (a trail shown again starts afresh, as does one whose object was switched off).

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class TrailRenderer : public Component {
 public:
  struct Point {
    Vector3 Position;
    float BornAt = 0.0f;  // scaled game time
  };
  // Both edges of the strip at one point, and its colour there.
  struct RibbonSection {
    Vector3 Left;
    Vector3 Right;
    klonkeroo::Color Color;
  };

  float Time = 0.5f;        // seconds a point stays
  float StartWidth = 0.2f;  // metres, at the head
  float EndWidth = 0.0f;    // metres, at the end of a point's life
  klonkeroo::Color StartColor = klonkeroo::Color::White();
  klonkeroo::Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
  // A new point is recorded once the head has moved this far from the last one; in between the
  // last point follows the head.
  float MinVertexDistance = 0.05f;
  bool Emitting = true;

  void Clear() { _points.clear(); }
  // Oldest first; the last one is the head.
  const std::vector<Point>& Points() const { return _points; }
  // The strip seen from `viewer`, oldest section first; empty below two points.
  std::vector<RibbonSection> Ribbon(Vector3 viewer) const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  // Width and colour of a point of age `age`.
  float WidthAt(float age) const;
  klonkeroo::Color ColorAt(float age) const;

  std::vector<Point> _points;
};

}  // namespace klonkeroo
