// The step every tween shares: when it writes, how many values, which shape, where it starts
// and what ends it.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "tests/tween/TweenFixture.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo::test {
namespace {

using test::PrintTo;

using L = LerpFunctions;

// The double smooth step written out: s(x) = 3x² − 2x³ on x in [0, 1], applied twice.
float DoubleSmooth(float f) {
  auto s = [](float x) {
    // The clamp keeps the outer call's input in the polynomial's range, even if rounding pushes
    // the inner result slightly past 1.
    x = std::clamp(x, 0.0f, 1.0f);
    return 3 * x * x - 2 * x * x * x;
  };
  // At a quarter of the time the inner step gives 0.15625 and the outer one about 0.0656; at half
  // the time both give 0.5.
  return s(s(f));
}

// Distance between two angles in degrees, the short way.
float AngleGap(float a, float b) {
  // std::remainder brings the difference into [-180, 180], so 350 against 10 gives remainder(340,
  // 360) = -20 and a gap of 20. Angles that read back a whole turn apart have a gap of 0.
  return std::fabs(std::remainder(a - b, 360.0f));
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using CommonStep = TweenTest;

// The count is rounded up because a last, partly used frame still writes: 0.3 s at 64 frames a
// second is 19.2 frames, so 20 writes. A time of zero still writes once.
struct WriteCase {
  std::string Name;
  float Time;
  float Dt;
  int Writes;  // ⌈Time / Dt⌉, at least one
};

class WriteCount : public TweenTest, public testing::WithParamInterface<WriteCase> {};

// Counts writes by resetting the position after each look. The frame run first makes c.Dt the
// current frame length, because the start call already writes a value one such step along.
TEST_P(WriteCount, ATweenWritesOneValueAFrameUntilItsTimeIsCovered) {
  const WriteCase& c = GetParam();
  Frames(1, c.Dt);
  Transform& moved = Make("Moved").GetTransform();
  // Every frame the position is put back to a mark; a frame that changes it was a write.
  const Vector3 mark{-7, -7, -7};
  moved.SetLocalPosition(mark);
  // The tween starts from the mark itself, but its first value is already a step towards the
  // target, so even that write differs from the mark.
  Start(L::LocalLinearMovement(moved, {1, 0, 0}, c.Time));
  int writes = 0;
  // The five frames beyond the expected count would reveal a tween that writes too often, and give
  // a finished one time to leave the running list.
  for (int frame = 0; frame < c.Writes + 5; ++frame) {
    // Looking before running a frame lets the first pass catch the write made inside the start
    // call.
    if (moved.LocalPosition() != mark) ++writes;
    moved.SetLocalPosition(mark);
    Frames(1, c.Dt);
  }
  EXPECT_EQ(writes, c.Writes);
  EXPECT_EQ(Running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteCount,
                         testing::Values(WriteCase{"HalfSecondAt64", 0.5f, 1.0f / 64, 32},
                                         WriteCase{"UnevenTime", 0.3f, 1.0f / 64, 20},
                                         WriteCase{"ShorterThanFourFrames", 0.05f, 1.0f / 64, 4},
                                         WriteCase{"SlowFrames", 1.0f, 0.25f, 4},
                                         WriteCase{"TimeZero", 0.0f, 1.0f / 64, 1}),
                         CaseName{});

// With frames of 1/32 s and a one second tween, the start call itself must move x from 0 to 8/32 =
// 0.25, before another frame runs.
TEST_F(CommonStep, TheFirstValueIsWrittenInsideTheStartCallAlreadyOneFrameAlong) {
  Frames(1, 1.0f / 32);
  Transform& moved = Make("Moved").GetTransform();
  Start(L::LocalLinearMovement(moved, {8, 0, 0}, 1.0f));
  ExpectNear(moved.LocalPosition(), {8.0f / 32, 0, 0});
}

TEST_F(CommonStep, TheDoubleSmoothStepEasesInAndOut) {
  Transform& moved = Make("Moved").GetTransform();
  const Vector3 from{1, 2, 3}, to{5, -2, 3};
  moved.SetLocalPosition(from);
  Start(L::LocalSmoothMovement(moved, to, 0.5f));  // 32 steps
  // Step 1 was written by the start call, so the check comes before the frame. The last pass
  // checks step 32 and then runs the one frame in which the routine finds itself done.
  for (int k = 1; k <= 32; ++k) {
    const float s = DoubleSmooth(k / 32.0f);
    ExpectNear(moved.LocalPosition(), from + (to - from) * s);
    Frames(1);
  }
  // Exact equality, unlike the checks on the way: the last step must land on the target itself,
  // without rounding left over.
  EXPECT_EQ(moved.LocalPosition(), to);
  EXPECT_EQ(Running(), 0u);
}

// Covers three kinds of target, including a rotation whose loop condition lets it go on at ratio
// 1. With no duration it must still be gone after one more frame.
TEST_F(CommonStep, TimeZeroWritesTheEndAtTheFirstStepAndEndsAtTheNext) {
  Transform& moved = Make("Moved").GetTransform();
  Transform& turned = Make("Turned").GetTransform();
  Image& image = Make("Image").AddComponent<Image>();
  Start(L::LocalSmoothMovement(moved, {3, 0, 0}, 0.0f));
  Start(L::RotateLocalEuler(turned, {0, 90, 0}, 0.0f));  // runs while ratio ≤ 1
  Start(L::ChangeImageAlpha(image, 0.25f, 0.0f));
  EXPECT_EQ(moved.LocalPosition(), Vector3(3, 0, 0));
  EXPECT_NEAR(turned.LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(image.Color.a, 0.25f);
  Frames(1);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(CommonStep, TimeZeroReachesTheEndEvenWhileTheGameIsFrozen) {
  Time::SetTimeScale(0.0f);
  // This frame makes the zero time scale take effect, so the tween starts with a frame length of
  // 0. Elapsed and total time are then both zero, and a plain quotient would be 0 / 0.
  Frames(1);
  Transform& moved = Make("Moved").GetTransform();
  Start(L::LocalLinearMovement(moved, {3, 0, 0}, 0.0f));
  EXPECT_EQ(moved.LocalPosition(), Vector3(3, 0, 0));
  Frames(1);
  EXPECT_EQ(Running(), 0u);
}

// Turn is signed: 0 to 190 is shorter downwards, so -170, and 0 to 725 is two whole turns plus 5,
// so 5. At exactly 180 both ways are equally long and the expected turn is upwards.
struct TurnCase {
  std::string Name;
  float From;
  float To;
  float Turn;  // the short way, in degrees
};

class AngleWise : public TweenTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(AngleWise, EachAngleTurnsTheShortWayRound) {
  const TurnCase& c = GetParam();
  Transform& turned = Make("Turned").GetTransform();
  turned.SetLocalEulerAngles({0, c.From, 0});
  Start(L::RotateLocalEuler(turned, {0, c.To, 0}, 0.25f));  // 16 steps
  for (int k = 1; k <= 16; ++k) {
    // The turn is linear in time. From 350 to 10, step 1 expects 351.25 and step 8 expects 360;
    // the gap accepts a reading of 0 for the latter.
    EXPECT_LT(AngleGap(turned.LocalEulerAngles().y, c.From + c.Turn * k / 16.0f), 1e-3f)
        << "step " << k;
    Frames(1);
  }
  // The loop has run a frame past step 16, so this also checks that an extra step at the end does
  // not overshoot.
  EXPECT_LT(AngleGap(turned.LocalEulerAngles().y, c.To), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleWise,
                         testing::Values(TurnCase{"UpThroughZero", 350, 10, 20},
                                         TurnCase{"DownThroughZero", 10, 350, -20},
                                         TurnCase{"ExactlyHalfTurnsUp", 0, 180, 180},
                                         TurnCase{"PastHalfTurnsDown", 0, 190, -170},
                                         TurnCase{"NegativeTarget", 30, -30, -60},
                                         TurnCase{"TargetManyTurnsAway", 0, 725, 5}),
                         CaseName{});

TEST_F(CommonStep, From350To10ItNeverComesNear180) {
  Transform& turned = Make("Turned").GetTransform();
  turned.SetLocalEulerAngles({0, 350, 0});
  Start(L::RotateLocalEuler(turned, {0, 10, 0}, 0.25f));
  float nearest = 360;
  bool passedZero = false;
  for (int k = 0; k < 18; ++k) {
    // A reading below 10 proves the turn crossed zero, since it began at 350. Both ends lie 170
    // degrees from 180, so the limit of 165 leaves a little slack, while the long way round would
    // bring the gap close to 0.
    const float y = turned.LocalEulerAngles().y;
    nearest = std::min(nearest, AngleGap(y, 180));
    passedZero = passedZero || y < 10.0f;
    Frames(1);
  }
  EXPECT_TRUE(passedZero);
  EXPECT_GT(nearest, 165.0f);
}

TEST_F(CommonStep, ADelayedTweenStartsFromWhereItsTargetWasMovedDuringTheDelay) {
  Transform& moved = Make("Moved").GetTransform();
  const Vector3 to{0, 4, 0};
  Start(L::LocalSmoothMovementWithDelay(0.25f, moved, to, 0.5f));  // the delay is 16 frames
  EXPECT_EQ(moved.LocalPosition(), Vector3(0, 0, 0));
  Frames(5);
  moved.SetLocalPosition({3, 0, 0});
  // Together with the five frames above this makes 15 of the 16 frames of delay, so the position
  // set by hand must still stand.
  Frames(10);
  EXPECT_EQ(moved.LocalPosition(), Vector3(3, 0, 0));
  Frames(1);
  const Vector3 from{3, 0, 0};
  // The start value is read when the delay ends, not at the start call, so the first step sets out
  // from x = 3. It is already 1/32 of the duration along.
  ExpectNear(moved.LocalPosition(), from + (to - from) * DoubleSmooth(1.0f / 32));
}

TEST_F(CommonStep, ADestroyedTargetEndsTheRoutineAndThePositionKeepsItsLastValue) {
  Transform& moved = Make("Moved").GetTransform();
  GameObject& target = Make("Target");
  target.GetTransform().SetPosition({10, 0, 0});
  Start(L::SmoothMovementUpdated(moved, target.GetTransform(), 1.0f));
  Frames(10);
  Destroy(target);
  Frames(1);  // the destruction lands at the end of this frame
  // Taken after the frame in which the destruction lands, so a last write made during that frame
  // is part of the value that must stay.
  const Vector3 last = moved.Position();
  EXPECT_GT(last.x, 0.0f);
  Frames(3);
  EXPECT_EQ(moved.Position(), last);
  EXPECT_EQ(Running(), 0u);
  EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(CommonStep, AHostDeactivatedBeforeTheDelayEndsNeverActs) {
  GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  GameObject& shown = Make("Shown");
  Transform& moved = Make("Moved").GetTransform();
  Start(L::Activate(hidden, 0.25f));
  Start(L::Deactivate(shown, 0.25f));
  Start(L::LocalLinearMovementWithDelay(moved, {1, 1, 1}, 0.1f, 0.25f));
  Frames(5);
  // Five frames are short of the 16-frame delay, so the three routines are still waiting when
  // their host goes inactive. That ends them; the 40 frames afterwards would expose one that
  // survived.
  hostObject.SetActive(false);
  hostObject.SetActive(true);  // reactivating brings nothing back
  Frames(40);
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_TRUE(shown.ActiveSelf());
  EXPECT_EQ(moved.LocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(CommonStep, APendingDeactivateHostedOnItsOwnTargetIsDroppedWithIt) {
  GameObject& panel = Make("Panel");
  Host& panelHost = panel.AddComponent<Host>();
  // The routine runs on the panel it is going to close, so closing the panel early also drops the
  // pending call. If it survived, it would shut the reopened panel at frame 16.
  panelHost.StartRoutine(L::Deactivate(panel, 0.25f));
  Frames(5);
  panel.SetActive(false);  // closed early by something else, then opened again
  panel.SetActive(true);
  Frames(40);
  EXPECT_TRUE(panel.ActiveSelf());
}

// One-shots differ from value tweens here: a tween writes inside the start call, while a one-shot
// gives up at least one frame even without a delay.
TEST_F(CommonStep, AOneShotWithDelayZeroActsInTheNextFrameNotInsideTheStartCall) {
  GameObject& shown = Make("Shown");
  Start(L::Deactivate(shown, 0.0f));
  EXPECT_TRUE(shown.ActiveSelf());
  Frames(1);
  EXPECT_FALSE(shown.ActiveSelf());
}

}  // namespace
}  // namespace klonkeroo::test
