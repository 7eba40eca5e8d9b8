// The slow motion after a kill: short, one at a time, and never left behind when the rig goes.

#include <gtest/gtest.h>

#include "platform/timing/Time.h"
#include "player/Player.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo::test {
namespace {

class KillSlowMotion : public ComponentTest {
 protected:
  void SetUp() override { rig = MakeRig(); }

  // Frames until the pace is full again (at most `limit`).
  int FramesUntilFullPace(int limit = 200) {
    int frames = 0;
    while (Time::TimeScale() < 1.0f && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  Rig rig;
};

TEST_F(KillSlowMotion, AKillSlowsTimeToAThirdForAboutHalfARealSecond) {
  rig.Hands->SlowMotionOnKill(nullptr);
  EXPECT_NEAR(Time::TimeScale(), 0.3f, 1e-6f);
  const int frames = FramesUntilFullPace();
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 30);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(KillSlowMotion, AKillDuringOneAddsNoSecondAndTheFirstEndsOnTime) {
  rig.Hands->SlowMotionOnKill(nullptr);
  Frames(10);
  rig.Hands->SlowMotionOnKill(nullptr);
  EXPECT_GE(Time::TimeScale(), 0.3f) << "no deeper";
  EXPECT_LE(FramesUntilFullPace(), 20) << "and no longer than the first one's own end";
}

TEST_F(KillSlowMotion, TheRigGoingAwayMidwayLeavesFullPace) {
  rig.Hands->SlowMotionOnKill(nullptr);
  Frames(5);
  ASSERT_LT(Time::TimeScale(), 1.0f);
  rig.Hands->GetGameObject().SetActive(false);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  Frames(60);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace klonkeroo::test
