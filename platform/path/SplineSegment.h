#pragma once
// The pieces of the track's curve: a cubic between two neighbouring points, with tangents
// chosen so the curve passes through every point and stays smooth across them.

#include <vector>

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct SplineSegment {
  Vector3 Start;
  Vector3 End;
  // Derivatives with respect to the segment's parameter u in [0, 1].
  Vector3 StartTangent;
  Vector3 EndTangent;

  Vector3 PointAt(float u) const;
  Vector3 DerivativeAt(float u) const;
};

// Centripetal Catmull-Rom through `points` (world positions): level designers place points
// unevenly (tight in the bends, sparse on the straights), and the uniform form overshoots and
// loops there. The ends get mirrored neighbours, so two points make a straight line. Repeated
// neighbouring points are skipped; fewer than two distinct points make no segment.
std::vector<SplineSegment> CatmullRomSegments(const std::vector<Vector3>& points);

}  // namespace klonkeroo
