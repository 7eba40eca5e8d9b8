// Slow motion: the frames of slowing down, the hold, the frames of speeding up, and the exact
// state it leaves.

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "tests/tween/TweenFixture.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo::test {
namespace {

using L = LerpFunctions;
using SlowMotion = TweenTest;

TEST_F(SlowMotion, FromOneItSlowsFor22FramesHoldsSpeedsUpFor25AndEndsAtExactlyOne) {
  const float time = 1.0f;
  Start(L::SlowMotion(time));
  std::vector<float> scales{Time::TimeScale()};
  std::vector<float> steps{Time::FixedDeltaTime()};
  while (Running() > 0 && scales.size() < 2000) {
    Frames(1);
    scales.push_back(Time::TimeScale());
    steps.push_back(Time::FixedDeltaTime());
  }
  ASSERT_EQ(Running(), 0u);

  std::size_t i = 0;
  float previous = 1.0f;
  while (i < scales.size() && scales[i] < previous) previous = scales[i++];
  const std::size_t slowing = i;
  const float lowest = previous;
  while (i < scales.size() && scales[i] == lowest) ++i;
  const std::size_t held = i - slowing;
  int aboveOne = 0;
  const std::size_t speedingStart = i;
  while (i < scales.size() && scales[i] > previous) {
    previous = scales[i++];
    if (previous > 1.0f) ++aboveOne;
  }
  const std::size_t speeding = i - speedingStart;

  EXPECT_EQ(slowing, 22u);  // the first of them inside the start call
  EXPECT_NEAR(lowest, std::pow(0.9, 22), 1e-5);
  EXPECT_EQ(speeding, 25u);
  EXPECT_EQ(aboveOne, 1);
  EXPECT_NEAR(previous, std::pow(0.9, 22) * std::pow(1.1, 25), 1e-4);
  // The hold is `time` × 0.1 scaled seconds: about `time` real seconds at a tenth of the speed.
  EXPECT_GE(held * kDt, time);
  EXPECT_LE(held * kDt, time * 1.1f);
  // The physics step follows the scale all along and ends at 0.02 s exactly.
  for (std::size_t k = 0; k + 1 < i; ++k) EXPECT_EQ(steps[k], 0.02f * scales[k]) << "frame " << k;
  EXPECT_EQ(scales.back(), 1.0f);
  EXPECT_EQ(steps.back(), 0.02f);
  EXPECT_EQ(i, scales.size() - 1);  // nothing after the speeding up but the exact 1
}

TEST_F(SlowMotion, AStoppedOneLeavesTheScaleAndANewOneGoesOnFromIt) {
  const RoutineHandle first = Start(L::SlowMotion(1.0f));
  Frames(5);
  host.StopRoutine(first);
  const float left = Time::TimeScale();
  EXPECT_NEAR(left, std::pow(0.9, 6), 1e-6);
  Frames(3);
  EXPECT_EQ(Time::TimeScale(), left);
  Start(L::SlowMotion(1.0f));
  EXPECT_NEAR(Time::TimeScale(), std::pow(0.9, 7), 1e-6);
  Frames(15);
  EXPECT_NEAR(Time::TimeScale(), std::pow(0.9, 22), 1e-6);
  Frames(1);  // the slowing is over: this frame starts the hold
  EXPECT_NEAR(Time::TimeScale(), std::pow(0.9, 22), 1e-6);
}

TEST_F(SlowMotion, AtATenthOfTheSpeedAHalfSecondTweenTakesAboutFiveRealSeconds) {
  Time::SetTimeScale(0.1f);
  Frames(1);
  Transform& moved = Make("Moved").GetTransform();
  Start(L::LocalLinearMovement(moved, {1, 0, 0}, 0.5f));
  int frames = 0;
  while (Running() > 0 && frames < 1000) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 5.0f, 0.05f);
}

}  // namespace
}  // namespace klonkeroo::test
