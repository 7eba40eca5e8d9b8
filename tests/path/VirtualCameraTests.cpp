// The player's camera turning towards what it looks at: how fast, snapping, and leaving its
// rotation alone when there is nothing (or nothing left) to look at.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scenes/TypeRegistry.h"
#include "tests/path/PathFixture.h"

namespace klonkeroo::test {
namespace {

using test::PrintTo;
using Camera = PathTest;

// Cameras are made through the PathTest fixture, given a target with SetLookAt, and turned by
// running frames; the tests then compare the resulting forward direction. While a target is set,
// the angle left shrinks by the factor exp(-TurnSmoothness * dt) each frame, and a smoothness of
// zero or less snaps at once. Without a target the camera must not write its rotation at all, so
// that other code can. The last test runs two cameras side by side, so that the unshaken one
// serves as the reference.
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Degrees between two directions; atan2 keeps small angles exact where acos would not.
float DegreesBetween(const Vector3& a, const Vector3& b) {
  // Both arguments carry the product of the two lengths, which cancels, so the vectors need not be
  // normalised. The cross product's magnitude is never negative, which keeps the result between 0
  // and 180 degrees with no sign for left or right.
  return std::atan2(Vector3::Cross(a, b).Magnitude(), Vector3::Dot(a, b)) * kRadToDeg;
}

// RemainingDegrees is what is left of the 90 degree turn after the given number of frames.
struct TurnCase {
  const char* Name;
  float Smoothness;
  int Frames;
  float RemainingDegrees;
};

class Turn : public Camera, public testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, ClosesTheSameShareOfTheAngleEachFrame) {
  const TurnCase& c = GetParam();
  VirtualCamera& camera = Make("Eye").AddComponent<VirtualCamera>();
  camera.TurnSmoothness = c.Smoothness;
  // A quarter turn to the right.
  camera.SetLookAt(&Make("Target", {10, 0, 0}).GetTransform());

  Frames(c.Frames);

  const Vector3 forward = camera.GetTransform().Forward();
  EXPECT_NEAR(DegreesBetween(forward, Vector3::Right()), c.RemainingDegrees, 0.02f);
  // The angle left and the angle turned must add up to 90 degrees. That holds only if the camera
  // swings straight from +z to +x, with no detour up or down; the check on Up below rules out roll
  // as well.
  EXPECT_NEAR(DegreesBetween(forward, Vector3::Forward()), 90.0f - c.RemainingDegrees, 0.02f);
  EXPECT_TRUE(Near(camera.GetTransform().Up(), Vector3::Up(), 1e-5f));
}

// At smoothness 6 one frame leaves 90 * exp(-0.1), about 81.4 degrees, and 30 frames leave 90 *
// exp(-3), about 4.5. After 120 frames the factor is exp(-12), well inside the tolerance of 0.02,
// so the row can expect 0.
INSTANTIATE_TEST_SUITE_P(Turns, Turn,
                         testing::Values(TurnCase{"OneFrame", 6.0f, 1,
                                                  90.0f * std::exp(-6.0f / 60.0f)},
                                         TurnCase{"HalfASecond", 6.0f, 30, 90.0f * std::exp(-3.0f)},
                                         TurnCase{"TwoSecondsSettle", 6.0f, 120, 0.0f},
                                         TurnCase{"NoSmoothnessSnaps", 0.0f, 1, 0.0f},
                                         TurnCase{"NegativeSmoothnessSnaps", -1.0f, 1, 0.0f}),
                         CaseName());

TEST_F(Camera, FollowsATargetThatMovesAndNeverFacesAwayFromItOnceSettled) {
  VirtualCamera& camera = Make("Eye", {0, 1.6f, 0}).AddComponent<VirtualCamera>();
  // Snapping removes the lag, so each frame's facing can be compared with the target's place in
  // that same frame.
  camera.TurnSmoothness = 0.0f;
  Transform& target = Make("Target", {0, 1.6f, 10}).GetTransform();
  camera.SetLookAt(&target);
  ASSERT_EQ(camera.LookAt(), &target);
  for (int i = 0; i < 20; ++i) {
    // The target sweeps x from -10 to 9, passing in front of the camera and below its height, so
    // both yaw and pitch have to follow.
    target.SetPosition({static_cast<float>(i) - 10.0f, 0.0f, 8.0f});
    Frames(1);
    const Vector3 toTarget = (target.Position() - camera.GetTransform().Position()).Normalized();
    EXPECT_TRUE(Near(camera.GetTransform().Forward(), toTarget, 1e-5f)) << "frame " << i;
  }
}

// These are the ways to have no target: none was ever set, ClearLookAt was called, or the target's
// object was destroyed.
enum class Ending { Never, Cleared, Destroyed };

struct AloneCase {
  const char* Name;
  Ending End;
};

class NoTarget : public Camera, public testing::WithParamInterface<AloneCase> {};

TEST_P(NoTarget, LeavesTheTurningToOtherCode) {
  const AloneCase& c = GetParam();
  GameObject& rig = Make("Rig");
  // The turned parent makes local and world rotation differ, so a camera that wrote its world
  // rotation back would show up in the local check at the end.
  rig.GetTransform().SetEulerAngles({0, -40, 0});
  GameObject& eye = Make("Eye");
  eye.GetTransform().SetParent(&rig.GetTransform(), false);
  VirtualCamera& camera = eye.AddComponent<VirtualCamera>();
  GameObject& target = Make("Target", {10, 0, 0});
  if (c.End != Ending::Never) {
    camera.SetLookAt(&target.GetTransform());
    // The camera gets a few frames of real turning first, so that a turn left unfinished when the
    // target goes away would be noticed.
    Frames(5);
  }
  if (c.End == Ending::Cleared) camera.ClearLookAt();
  if (c.End == Ending::Destroyed) {
    world.Destroy(target);
    // The target is gone only once a frame has ended. From then on LookAt() must give null and not
    // a pointer to the destroyed transform.
    Frames(1);
  }

  // What a tween on the camera's local angles writes.
  eye.GetTransform().SetLocalEulerAngles({10, 20, 0});
  Frames(10);

  EXPECT_EQ(camera.LookAt(), nullptr);
  EXPECT_TRUE(Near(eye.GetTransform().LocalRotation() * Vector3::Forward(),
                   Quaternion::Euler(10, 20, 0) * Vector3::Forward(), 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(Endings, NoTarget,
                         testing::Values(AloneCase{"NeverHadOne", Ending::Never},
                                         AloneCase{"Cleared", Ending::Cleared},
                                         AloneCase{"Destroyed", Ending::Destroyed}),
                         CaseName());

// Camera and target share one position, so there is no direction to turn to. The camera has to
// keep its rotation, here a yaw of 30 degrees, and not normalise a zero vector or fall back to a
// default facing.
TEST_F(Camera, ATargetWhereItStandsChangesNothing) {
  VirtualCamera& camera = Make("Eye", {2, 1, 3}).AddComponent<VirtualCamera>();
  camera.GetTransform().SetEulerAngles({0, 30, 0});
  const Quaternion before = camera.GetTransform().Rotation();
  camera.SetLookAt(&Make("Target", {2, 1, 3}).GetTransform());
  Frames(5);
  EXPECT_EQ(camera.GetTransform().Rotation(), before);
}

TEST_F(Camera, TheReportShowsWhatItLooksAtAndFilesCannotSetIt) {
  VirtualCamera& camera = Make("Eye").AddComponent<VirtualCamera>();
  Transform& target = Make("Target", {0, 0, 5}).GetTransform();
  // The lookup relies on the fixture, which registers the camera types before it builds the
  // engine.
  const ComponentType* type = TypeRegistry::Global().Find("VirtualCamera");
  ASSERT_NE(type, nullptr);
  const FieldInfo* field = type->FindField("LookAt");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Access, FieldAccess::State);

  // Get returns a variant, and std::get throws if it holds another type, so an empty target must
  // still be reported as a null Object pointer.
  EXPECT_EQ(std::get<Object*>(field->Get(camera, 0)), nullptr);
  camera.SetLookAt(&target);
  EXPECT_EQ(std::get<Object*>(field->Get(camera, 0)), &target);
}

// A kill shakes the view: the camera turns off its aim while its noise has gain, by under a
// degree, and is back on exactly the aim of an unshaken camera once the gain is 0 again.
TEST_F(Camera, ShakesWhileItsNoiseHasGainAndComesBackToItsAim) {
  VirtualCamera& shaken = Make("Shaken").AddComponent<VirtualCamera>();
  // Both cameras stand at the origin with the same target and the same default smoothness, so any
  // angle between them comes from the noise alone.
  VirtualCamera& still = Make("Still").AddComponent<VirtualCamera>();
  Transform& target = Make("Target", {3, 1, 10}).GetTransform();
  shaken.SetLookAt(&target);
  still.SetLookAt(&target);
  CameraNoise& noise = shaken.GetGameObject().AddComponent<CameraNoise>();
  Frames(10);
  // The noise component is already attached but its gain has not been raised, so it must not
  // disturb the aim yet.
  EXPECT_LT(DegreesBetween(shaken.GetTransform().Forward(), still.GetTransform().Forward()), 1e-3f);
  noise.AmplitudeGain = 1.0f;
  float widest = 0.0f;
  // The widest angle over 20 frames is kept because noise can pass close to zero in any single
  // frame.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    widest = std::max(
        widest, DegreesBetween(shaken.GetTransform().Forward(), still.GetTransform().Forward()));
  }
  EXPECT_GT(widest, 0.1f);
  EXPECT_LT(widest, 1.5f);
  noise.AmplitudeGain = 0.0f;
  Frames(60);
  // A shake that fed back into the aim would leave the two cameras turning from different
  // rotations. With the gain at 0 for a second they must agree to a hundredth of a degree.
  EXPECT_LT(DegreesBetween(shaken.GetTransform().Forward(), still.GetTransform().Forward()), 1e-2f);
}

}  // namespace
}  // namespace klonkeroo::test
