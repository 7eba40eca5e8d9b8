#pragma once
// The track the player rides: a smooth curve through every point, measured in world metres so
// that a speed along it is a speed on the ground. Points are local to the spline's object;
// moving, turning or scaling that object moves the track, and the next query sees it.

#include <cstddef>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/path/SplineSegment.h"

namespace klonkeroo {

class PathSpline : public Component {
 public:
  // At least two, in order along the track, local to this object.
  std::vector<Vector3> Points;

  // World metres from the first point to the last; 0 for a track of fewer than two points.
  float Length() const;
  // `distance` is clamped to [0, Length()].
  Vector3 PointAtDistance(float distance) const;
  // Unit direction of travel in the world at `distance` (clamped).
  Vector3 TangentAtDistance(float distance) const;
  // `fraction` of the length, clamped to [0, 1]: 0.5 is halfway by distance.
  float DistanceOfFraction(float fraction) const;
  // The fraction of the length at `distance`, in [0, 1]; 0 on a track of no length.
  float FractionOfDistance(float distance) const;

 private:
  // Where this object's local axes land in the world: enough to carry any local point over,
  // and cheap to compare, so a moved object is noticed without a change hook.
  struct Placement {
    Vector3 Origin;
    Vector3 X;
    Vector3 Y;
    Vector3 Z;
    bool operator==(const Placement&) const = default;
  };
  // One sample of the measured curve: how far along it is at parameter `U` of `Segment`.
  struct Sample {
    float Distance = 0.0f;
    std::size_t Segment = 0;
    float U = 0.0f;
    Vector3 Point;
  };
  // Where on the curve a distance lands.
  struct Spot {
    std::size_t Segment = 0;
    float U = 0.0f;
  };

  Placement CurrentPlacement() const;
  // Rebuilds the curve and its length table when the points or the placement changed.
  void Refresh() const;
  void Build(const Placement& placement) const;
  // The segment and parameter at `distance` (clamped).
  Spot Locate(float distance) const;

  mutable bool _built = false;
  mutable bool _reportedShort = false;
  mutable Placement _placement;
  mutable std::vector<Vector3> _builtFrom;
  mutable std::vector<SplineSegment> _segments;
  mutable std::vector<Sample> _samples;
  // Where a track with no segments stands: its only point, or the object itself.
  mutable Vector3 _anchor;
};

}  // namespace klonkeroo
