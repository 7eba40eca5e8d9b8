// The track's curve: its length in world metres, lookups by distance, and how moving its object
// or editing its points carries the track along.

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "platform/path/PathFollower.h"
#include "platform/path/PathSpline.h"
#include "tests/path/PathFixture.h"

namespace klonkeroo::test {
namespace {

using test::PrintTo;
using testing::ElementsAre;
using testing::HasSubstr;
using Spline = PathTest;

// These tests put a PathSpline on an object and query it directly: Length, then points, tangents
// and fractions by distance. Most need no further frames, because a query has to reflect the
// current Points and transform at the moment it is made. Several therefore query once, change
// something and query again, which catches a measurement kept too long. Only the test with too few
// points adds a PathFollower and runs frames, to see what a rider does on such a track.
constexpr float kPi = std::numbers::pi_v<float>;

// `segments` + 1 points round a full circle of `radius` about the origin, on the ground.
std::vector<Vector3> Circle(float radius, int segments) {
  std::vector<Vector3> points;
  // Both ends are included, so the last point falls back on the first and the open curve covers
  // the whole circle.
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
  }
  return points;
}

// Bends tight and loose, with points close together and far apart.
const std::vector<Vector3> kWinding = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {6, 2, 6}, {20, 0, 0}};

// Tolerance is set per row because a straight line can be matched far more closely than a curve
// that only approximates a circle.
struct LengthCase {
  const char* Name;
  std::vector<Vector3> Points;
  float Length;
  float Tolerance;
};

class KnownLengths : public Spline, public testing::WithParamInterface<LengthCase> {};

// Distances outside the track are held at its ends: -3 gives the first point and Length() + 3 the
// last, with no extrapolation past either.
TEST_P(KnownLengths, MeasureTheirCurveInWorldMetresAndRunFromTheFirstPointToTheLast) {
  const LengthCase& c = GetParam();
  const PathSpline& spline = MakeSpline(c.Points);

  EXPECT_NEAR(spline.Length(), c.Length, c.Tolerance);
  EXPECT_TRUE(Near(spline.PointAtDistance(0.0f), c.Points.front(), 1e-5f));
  EXPECT_TRUE(Near(spline.PointAtDistance(spline.Length()), c.Points.back(), 1e-4f));
  EXPECT_TRUE(Near(spline.PointAtDistance(-3.0f), c.Points.front(), 1e-5f));
  EXPECT_TRUE(Near(spline.PointAtDistance(spline.Length() + 3.0f), c.Points.back(), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, KnownLengths,
    testing::Values(LengthCase{"TwoPoints", {{1, 2, 3}, {4, 6, 3}}, 5.0f, 1e-5f},
                    LengthCase{
                        "UnevenPointsInALine", {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, 10.0f, 1e-4f},
                    // Only the two end segments, with their mirrored tangents, leave the circle; 64
                    // straight chords would come out 0.025 short.
                    LengthCase{"FullCircle", Circle(10.0f, 64), 2.0f * kPi * 10.0f, 0.005f}),
    CaseName());

TEST_F(Spline, EqualStepsOfDistanceAreEqualStepsOnTheCurveWithTheTangentAlongThem) {
  const PathSpline& spline = MakeSpline(kWinding);
  const float length = spline.Length();
  // The rest of the test scales with the length, so a curve collapsed to nothing would make its
  // comparisons meaningless. The end points alone are 20 m apart, so a real curve must be longer.
  ASSERT_GT(length, 20.0f);
  constexpr int kSteps = 1000;
  const float step = length / kSteps;
  float walked = 0.0f;
  for (int i = 1; i <= kSteps; ++i) {
    const float from = step * static_cast<float>(i - 1);
    const Vector3 a = spline.PointAtDistance(from);
    const Vector3 b = spline.PointAtDistance(from + step);
    // The straight distance between neighbouring samples stands in for the arc between them, which
    // holds because a step is only a thousandth of the track. Looking up by curve parameter
    // instead would give uneven steps here, since the points are 1 m to about 15 m apart.
    EXPECT_NEAR(Vector3::Distance(a, b), step, step * 5e-3f) << "step " << i;
    // The tangent is taken in the middle of the step, where it best matches the chord from a to b.
    // At either end it would be off by about half the step's turn.
    EXPECT_TRUE(Near(spline.TangentAtDistance(from + step * 0.5f), (b - a).Normalized(), 0.01f))
        << "step " << i;
    walked += Vector3::Distance(a, b);
  }
  // Each step may be off by 0.5 percent, but the sum only by 0.01 percent, so small errors that
  // all lean the same way are caught here.
  EXPECT_NEAR(walked, length, length * 1e-4f);
}

TEST_F(Spline, PassesThroughEveryPoint) {
  const PathSpline& spline = MakeSpline(kWinding);
  // Each point is somewhere along the track: walk it finely and find the nearest approach.
  for (const Vector3& point : kWinding) {
    float nearest = 1e9f;
    // Samples are 5 mm apart along the curve, so a point between two of them is at most 2.5 mm
    // from the nearer one. That leaves room under the 5 mm limit below.
    for (float d = 0.0f; d <= spline.Length(); d += 0.005f) {
      nearest = std::min(nearest, Vector3::Distance(spline.PointAtDistance(d), point));
    }
    EXPECT_LT(nearest, 0.005f) << point.x << ", " << point.y << ", " << point.z;
  }
}

// Position, Euler and Scale are local values for the object that gets moved, which is the parent
// rig when ThroughParent is set. Start, End and Length are the expected world results.
struct PlacementCase {
  const char* Name;
  Vector3 Position;
  Vector3 Euler;
  Vector3 Scale;
  bool ThroughParent;
  Vector3 Start;
  Vector3 End;
  float Length;
};

class PlacedSpline : public Spline, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacedSpline, FollowsItsObjectEvenWhenItMovesAfterTheFirstLook) {
  const PlacementCase& c = GetParam();
  PathSpline& spline = MakeSpline({{0, 0, 0}, {0, 0, 5}});
  GameObject& rig = Make("Rig");
  spline.GetTransform().SetParent(&rig.GetTransform());
  // Measuring before the move is part of the test: anything the spline worked out here must not be
  // reused once its object, or that object's parent, has changed.
  ASSERT_NEAR(spline.Length(), 5.0f, 1e-5f);

  Transform& moved = c.ThroughParent ? rig.GetTransform() : spline.GetTransform();
  moved.SetLocalPosition(c.Position);
  moved.SetLocalEulerAngles(c.Euler);
  moved.SetLocalScale(c.Scale);

  EXPECT_NEAR(spline.Length(), c.Length, 1e-4f);
  EXPECT_TRUE(Near(spline.PointAtDistance(0.0f), c.Start, 1e-4f));
  EXPECT_TRUE(Near(spline.PointAtDistance(c.Length), c.End, 1e-4f));
  EXPECT_TRUE(
      Near(spline.TangentAtDistance(c.Length * 0.5f), (c.End - c.Start).Normalized(), 1e-4f));
}

// The spline runs from the origin to (0, 0, 5). In the last row the rig's scale makes that (0, 0,
// 10), its yaw of 90 degrees turns it to (10, 0, 0), and its position lifts it to (10, 2, 0), so
// the length is 10.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacedSpline,
    testing::Values(
        PlacementCase{"Moved", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, {10, 0, 0}, {10, 0, 5}, 5},
        PlacementCase{"Turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, false, {0, 0, 0}, {5, 0, 0}, 5},
        PlacementCase{
            "Stretched", {0, 0, 0}, {0, 0, 0}, {1, 1, 3}, false, {0, 0, 0}, {0, 0, 15}, 15},
        PlacementCase{"ParentMovedTurnedAndScaled",
                      {0, 2, 0},
                      {0, 90, 0},
                      {2, 2, 2},
                      true,
                      {0, 2, 0},
                      {10, 2, 0},
                      10}),
    CaseName());

TEST_F(Spline, EditedPointsAreMeasuredAgain) {
  PathSpline& spline = MakeSpline({{0, 0, 0}, {0, 0, 5}});
  ASSERT_NEAR(spline.Length(), 5.0f, 1e-5f);

  // Points is written directly, with no call to tell the spline. This edit also leaves the number
  // of points at two, so comparing counts would not be enough to notice it.
  spline.Points[1] = {0, 0, 8};
  EXPECT_NEAR(spline.Length(), 8.0f, 1e-5f);
  spline.Points.push_back({0, 0, 9});
  EXPECT_NEAR(spline.Length(), 9.0f, 1e-4f);
}

TEST_F(Spline, FractionsAreShareOfTheLength) {
  const PathSpline& spline = MakeSpline({{0, 0, 0}, {0, 0, 2}, {0, 0, 20}});
  EXPECT_NEAR(spline.DistanceOfFraction(0.25f), 5.0f, 1e-4f);
  EXPECT_NEAR(spline.DistanceOfFraction(2.0f), 20.0f, 1e-4f);
  EXPECT_EQ(spline.DistanceOfFraction(-1.0f), 0.0f);
  EXPECT_NEAR(spline.FractionOfDistance(15.0f), 0.75f, 1e-5f);
  EXPECT_EQ(spline.FractionOfDistance(25.0f), 1.0f);
}

// Count is the piece of text the error must contain to tell how many points were found.
struct ShortCase {
  const char* Name;
  std::vector<Vector3> Points;
  const char* Count;
};

class ShortSpline : public Spline, public testing::WithParamInterface<ShortCase> {};

TEST_P(ShortSpline, IsReportedOnceAndStandsAtItsObjectWithARiderOnIt) {
  const ShortCase& c = GetParam();
  PathSpline& spline = MakeSpline(c.Points, "BrokenTrack");
  spline.GetTransform().SetPosition({3, 0, 1});
  PathFollower& rider = Make("Rider", {9, 9, 9}).AddComponent<PathFollower>();
  rider.Path = spline;
  rider.Follow = true;
  rider.Speed = 5.0f;
  rider.Position = 0.5f;

  // With fewer than two points there is no curve, yet every query still answers: length 0, the
  // object's own position, a tangent of unit length, and fraction 0 with no division by the zero
  // length. In the row with one point, (1, 1, 1) plays no part in the position.
  EXPECT_EQ(spline.Length(), 0.0f);
  EXPECT_EQ(spline.PointAtDistance(2.0f), Vector3(3, 0, 1));
  EXPECT_NEAR(spline.TangentAtDistance(2.0f).Magnitude(), 1.0f, 1e-5f);
  EXPECT_EQ(spline.FractionOfDistance(2.0f), 0.0f);
  // Moving the object again shows that the fallback position is read afresh and not kept from the
  // first query.
  spline.GetTransform().SetPosition({4, 0, 1});
  EXPECT_EQ(spline.PointAtDistance(0.0f), Vector3(4, 0, 1));
  Frames(3);

  EXPECT_EQ(rider.GetTransform().Position(), Vector3(4, 0, 1));
  // The rider is brought to the track's object but makes no progress, so Position keeps the value
  // it was given.
  EXPECT_EQ(rider.Position, 0.5f);
  // Exactly one error may exist after all the queries above and three frames of riding. The
  // assertion also guards the index into Errors() below.
  ASSERT_THAT(Errors(), ElementsAre(HasSubstr("'BrokenTrack'")));
  EXPECT_THAT(Errors()[0], HasSubstr(c.Count));
}

INSTANTIATE_TEST_SUITE_P(Points, ShortSpline,
                         testing::Values(ShortCase{"None", {}, "0 points"},
                                         ShortCase{"One", {{1, 1, 1}}, "1 point"}),
                         CaseName());

}  // namespace
}  // namespace klonkeroo::test
