// Riding the track: speed in metres along the curve, the fraction it reports, holding still,
// facing along the track, and what a scene file sets.

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "platform/camera/VirtualCamera.h"
#include "platform/path/PathFollower.h"
#include "platform/path/PathSpline.h"
#include "tests/path/PathFixture.h"

namespace klonkeroo::test {
namespace {

using test::PrintTo;
using Follower = PathTest;

// Apart from the scene file test, each test builds a PathSpline and a PathFollower on separate
// objects through the PathTest fixture, sets the rider's public fields, runs engine frames, then
// reads back the transform and Position. A default frame is 1/60 s, so an expected place is speed
// times frames over 60, and Position is that distance over the track's length. Fields are set
// before the Frames call that is meant to see them, since only the engine's frames move the rider.
// The parameterised suites keep their inputs and expected results together in a case table.
constexpr float kPi = std::numbers::pi_v<float>;

// Start and EndPosition are fractions of the track's length, while EndZ is in metres. The track is
// 20 m along z, so EndZ has to be 20 times EndPosition in every row.
struct RideCase {
  const char* Name;
  float Start;
  float Speed;
  int Frames;
  float EndZ;
  float EndPosition;
};

class Ride : public Follower, public testing::WithParamInterface<RideCase> {};

TEST_P(Ride, MovesSpeedTimesTimeAlongTheTrackAndStopsAtItsEnds) {
  const RideCase& c = GetParam();
  PathSpline& track = MakeSpline({{0, 0, 0}, {0, 0, 20}});
  PathFollower& rider = Make("Rider").AddComponent<PathFollower>();
  rider.Path = track;
  rider.Follow = true;
  rider.Speed = c.Speed;
  rider.Position = c.Start;

  // ForwardForASecond starts at 0.25 of 20 m, which is 5 m, and 60 frames at 5 m/s add 5 m: z is
  // 10 and Position 0.5. HeldAtTheEnd starts at 15 m and would reach 25 m after 120 frames, so it
  // must stop at 20 m.
  Frames(c.Frames);

  EXPECT_TRUE(Near(rider.GetTransform().Position(), {0, 0, c.EndZ}, 1e-4f));
  EXPECT_NEAR(rider.Position, c.EndPosition, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rides, Ride,
                         testing::Values(RideCase{"ForwardForASecond", 0.25f, 5.0f, 60, 10.0f,
                                                  0.5f},
                                         RideCase{"BackForASecond", 0.5f, -5.0f, 60, 5.0f, 0.25f},
                                         RideCase{"HeldAtTheEnd", 0.75f, 5.0f, 120, 20.0f, 1.0f},
                                         RideCase{"HeldAtTheStart", 0.25f, -5.0f, 120, 0.0f, 0.0f}),
                         CaseName());

// Fifty metres in a second far overshoots this bent track, whose straight chords add up to about
// 11.7 m. The comparison is exact on purpose: a rounded quotient just under 1 would fail, and code
// that waits for Position to equal 1 would miss the end.
TEST_F(Follower, AtTheEndItReadsExactlyOne) {
  PathFollower& rider = Make("Rider").AddComponent<PathFollower>();
  rider.Path = MakeSpline({{0, 0, 0}, {0, 3, 7}, {2, 0, 9}});
  rider.Follow = true;
  rider.Speed = 50.0f;
  Frames(60);
  EXPECT_EQ(rider.Position, 1.0f);
}

TEST_F(Follower, RidesARoundTrackByArcLengthFacingAlongIt) {
  constexpr float kRadius = 10.0f;
  std::vector<Vector3> circle;
  // The last index repeats the first point, give or take rounding, because the spline closes no
  // loop by itself.
  for (int i = 0; i <= 64; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / 64.0f;
    circle.push_back({kRadius * std::cos(angle), 0.0f, kRadius * std::sin(angle)});
  }
  PathSpline& track = MakeSpline(circle);
  PathFollower& rider = Make("Rider").AddComponent<PathFollower>();
  rider.Path = track;
  rider.Position = 0.25f;
  // This frame runs before Follow is set, so it only puts the rider at a quarter of the length.
  Frames(1);
  const Vector3 start = rider.GetTransform().Position();
  // The starting angle is measured, not taken as a quarter circle, because the curve's end
  // segments leave the true circle slightly. Only the half radian ridden afterwards is then under
  // test.
  const float startAngle = std::atan2(start.z, start.x);

  rider.Follow = true;
  rider.Speed = 5.0f;
  Frames(60);

  // Five metres round a circle of ten is half a radian.
  const float angle = startAngle + 0.5f;
  EXPECT_TRUE(Near(rider.GetTransform().Position(),
                   {kRadius * std::cos(angle), 0.0f, kRadius * std::sin(angle)}, 2e-3f));
  // The expected facing is the derivative of (cos, 0, sin), which is the direction of growing
  // angle and so of the order in which the points were added.
  EXPECT_TRUE(
      Near(rider.GetTransform().Forward(), {-std::sin(angle), 0.0f, std::cos(angle)}, 1e-3f));
  EXPECT_TRUE(Near(rider.GetTransform().Up(), Vector3::Up(), 1e-3f));
  // The track is close to 62.8 m long, so five metres add about 0.08 and Position ends near 0.33.
  EXPECT_NEAR(rider.Position, 0.25f + 5.0f / track.Length(), 1e-5f);
}

// Expected is a world position. The points in each row are unevenly spaced, so that a share of the
// length and a share of the point count give different places.
struct StartCase {
  const char* Name;
  std::vector<Vector3> Points;
  float Position;
  Vector3 Expected;
};

class StartOnTrack : public Follower, public testing::WithParamInterface<StartCase> {};

TEST_P(StartOnTrack, PositionIsAShareOfTheLengthNotOfThePoints) {
  const StartCase& c = GetParam();
  // Starting far from the track shows that the single frame moved the rider there.
  PathFollower& rider = Make("Rider", {50, 50, 50}).AddComponent<PathFollower>();
  rider.Path = MakeSpline(c.Points);
  rider.Position = c.Position;
  Frames(1);
  EXPECT_TRUE(Near(rider.GetTransform().Position(), c.Expected, 1e-3f));
}

// Every track here is 10 m long. Counting by points, 0.5 would land on the middle point, at x = 1
// or x = 9, instead of x = 5. In the last row 0.1 of three segments would be 0.3 of the first one,
// x = 2.4, instead of x = 1.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartOnTrack,
    testing::Values(
        StartCase{
            "HalfwayPastAShortFirstStep", {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, 0.5f, {5, 0, 0}},
        StartCase{
            "HalfwayBeforeAShortLastStep", {{0, 0, 0}, {9, 0, 0}, {10, 0, 0}}, 0.5f, {5, 0, 0}},
        StartCase{
            "ATenthOfTheWay", {{0, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}}, 0.1f, {1, 0, 0}}),
    CaseName());

// Each row has one reason not to move: Follow is off, the speed is zero, or the track is gone. The
// other settings would let the rider move, so a row fails if its own reason is ignored.
struct StillCase {
  const char* Name;
  bool Follow;
  float Speed;
  bool DestroyTrack;
};

class HoldStill : public Follower, public testing::WithParamInterface<StillCase> {};

TEST_P(HoldStill, LeavesTheObjectToOtherCodeOnceItIsPlaced) {
  const StillCase& c = GetParam();
  PathSpline& track = MakeSpline({{0, 0, 0}, {0, 0, 20}});
  PathFollower& rider = Make("Rider", {50, 50, 50}).AddComponent<PathFollower>();
  rider.Path = track;
  rider.Position = 0.25f;
  // The rider has to be placed once, at 0.25 of 20 m, before the case applies. Without this the
  // later checks could pass on a rider that never took up its track.
  Frames(1);
  ASSERT_TRUE(Near(rider.GetTransform().Position(), {0, 0, 5}, 1e-5f));
  if (c.DestroyTrack) {
    world.Destroy(track.GetGameObject());
    // Destruction takes effect at the end of a frame, so one has to pass before the rider's Path
    // has lost its target. The track reference must not be used after this.
    Frames(1);
  }

  rider.Follow = c.Follow;
  rider.Speed = c.Speed;
  Transform& moved = rider.GetTransform();
  // This stands for other code moving the object. A rider that still wrote its transform would
  // overwrite both values within the 30 frames below.
  moved.SetPosition({7, 7, 7});
  moved.SetEulerAngles({0, 45, 0});
  Frames(30);

  EXPECT_EQ(moved.Position(), Vector3(7, 7, 7));
  EXPECT_TRUE(Near(moved.Forward(), Quaternion::Euler(0, 45, 0) * Vector3::Forward(), 1e-6f));
  // Thirty frames at 5 m/s would add 2.5 m, or 0.125, so an unchanged Position shows that no
  // distance is gathered while holding still.
  EXPECT_EQ(rider.Position, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Still, HoldStill,
                         testing::Values(StillCase{"NotFollowing", false, 5.0f, false},
                                         StillCase{"NoSpeed", true, 0.0f, false},
                                         StillCase{"TrackDestroyed", true, 5.0f, true}),
                         CaseName());

TEST_F(Follower, ASetPositionIsTakenUpWhileFollowing) {
  PathFollower& rider = Make("Rider").AddComponent<PathFollower>();
  rider.Path = MakeSpline({{0, 0, 0}, {0, 0, 20}});
  rider.Follow = true;
  rider.Speed = 6.0f;
  Frames(10);
  // The first ten frames ride 1 m. Writing Position must replace that progress: the next metre
  // counts from 10 m, giving 11 m and 0.55. A rider that kept its own private distance would end
  // at 2 m.
  rider.Position = 0.5f;
  Frames(10);
  // From halfway, ten frames at six metres a second.
  EXPECT_TRUE(Near(rider.GetTransform().Position(), {0, 0, 11}, 1e-4f));
  EXPECT_NEAR(rider.Position, 0.55f, 1e-5f);
}

TEST_F(Follower, RidesATrackWhoseObjectMovesUnderIt) {
  PathSpline& track = MakeSpline({{0, 0, 0}, {0, 0, 20}});
  PathFollower& rider = Make("Rider").AddComponent<PathFollower>();
  rider.Path = track;
  rider.Follow = true;
  rider.Speed = 6.0f;
  Frames(30);
  // By now the rider is 3 m along. The yaw of 90 degrees turns the track from +z to +x, and 3 m
  // more make 6 m, so the rider belongs at (6, 4, 0): distance ridden survives the move, world
  // position does not.
  track.GetTransform().SetPosition({0, 4, 0});
  track.GetTransform().SetEulerAngles({0, 90, 0});
  Frames(30);
  EXPECT_TRUE(Near(rider.GetTransform().Position(), {6, 4, 0}, 1e-4f));
  EXPECT_TRUE(Near(rider.GetTransform().Forward(), Vector3::Right(), 1e-5f));
}

struct AlignCase {
  const char* Name;
  bool Align;
  Vector3 Forward;
};

class Alignment : public Follower, public testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, FacesAlongTheTrackOnlyWhenAsked) {
  const AlignCase& c = GetParam();
  PathFollower& rider = Make("Rider").AddComponent<PathFollower>();
  // A heading of 30 degrees is neither the track's direction nor the default one, so both outcomes
  // can be told apart.
  rider.GetTransform().SetEulerAngles({0, 30, 0});
  rider.Path = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  rider.AlignToPath = c.Align;
  rider.Follow = true;
  rider.Speed = 5.0f;
  Frames(10);
  EXPECT_TRUE(Near(rider.GetTransform().Forward(), c.Forward, 1e-5f));
  // Ten frames at 5 m/s cover about 0.83 m. This makes sure that the rider with AlignToPath off
  // still rides, and only its facing is left alone.
  EXPECT_GT(rider.GetTransform().Position().x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Facing, Alignment,
    testing::Values(AlignCase{"Aligned", true, Vector3::Right()},
                    AlignCase{
                        "KeepsItsOwn", false, {std::sin(kPi / 6.0f), 0.0f, std::cos(kPi / 6.0f)}}),
    CaseName());

// A level with a track, a rider on it and the player's camera, as a designer writes it.
constexpr const char* kTrackScene = R"({
  "objects": [
    {"id": "Track", "position": [0, 1, 0],
     "components": [{"type": "PathSpline", "fields": {"Points": [[0, 0, 0], [0, 0, 10], [0, 0, 20]]}}]},
    {"id": "Rider", "components": [
      {"type": "PathFollower", "fields": {"Path": {"ref": "Track"}, "Follow": true, "Speed": 4,
                                          "Position": 0.5, "AlignToPath": false}},
      {"type": "VirtualCamera", "fields": {"TurnSmoothness": 2.5}}]}
  ]
})";

TEST_F(Follower, SceneFilesSetTheTrackAndTheRider) {
  assets.Write("scenes/Track.json", kTrackScene);
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Track");
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  GameObject* riderObject = world.Find("Rider");
  ASSERT_NE(riderObject, nullptr);
  const PathFollower& rider = *riderObject->GetComponent<PathFollower>();
  // The file names the object "Track", but the field must resolve to the PathSpline component on
  // it.
  ASSERT_EQ(rider.Path.Get(), world.Find("Track")->GetComponent<PathSpline>());
  EXPECT_FALSE(rider.AlignToPath);
  EXPECT_EQ(riderObject->GetComponent<VirtualCamera>()->TurnSmoothness, 2.5f);

  Frames(60);

  // The ride starts at 0.5 of 20 m and gains 4 m in a second, so z is 14 and Position 14 / 20 =
  // 0.7. The height of 1 comes from the Track object, as the points themselves lie at y = 0.
  EXPECT_TRUE(Near(riderObject->GetTransform().Position(), {0, 1, 14}, 1e-4f));
  EXPECT_NEAR(rider.Position, 0.7f, 1e-5f);
}

}  // namespace
}  // namespace klonkeroo::test
