// Riding the path: the follow speed from the slow-down factor and the boost, slow motion, the
// progress bar, and the camera when the last enemy is gone. The test driver makes the calls
// the speed zones and enemies would make and samples the rig every frame.

#include <gtest/gtest.h>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// One parsed "sample " line. Koef is the slow-down factor, Boost the speed added on top of it,
// Count the causes now braking. Speed and Bar lag: they come from the Koef and Pos of the frame
// before, so the tests compare them with the sample 1/60 s earlier.
struct Sample {
  double T, Koef, Boost, Speed, Pos, Bar, Timescale;
  int Count;
};

std::vector<Sample> Samples(const RunReport& r) {
  std::vector<Sample> samples;
  for (const std::string& line : r.LogsStartingWith("sample ")) {
    // The braces fill Sample by position, so this order has to stay that of its fields.
    samples.push_back(
        {SampleValue(line, "t"), SampleValue(line, "koef"), SampleValue(line, "boost"),
         SampleValue(line, "speed"), SampleValue(line, "pos"), SampleValue(line, "bar"),
         SampleValue(line, "timescale"), static_cast<int>(SampleValue(line, "count"))});
  }
  return samples;
}

// The last sample at or before `t`.
Sample At(const std::vector<Sample>& samples, double t) {
  // Stays all zeros when the list is empty or starts after `t`.
  Sample found{};
  for (const Sample& s : samples) {
    // Later matches overwrite earlier ones, which relies on the log being in time order. The small
    // margin admits a sample whose printed time rounds to just above `t`.
    if (s.T <= t + 1e-6) found = s;
  }
  return found;
}

// The failures are reported without ending the test, and the report is returned either way. The
// follow speed of 5 set here is the base of the speeds and distances the tests expect.
RunReport Ride(const std::vector<std::string>& steps, double seconds, double trackLength = 200.0) {
  LevelParts level;
  level.TrackLength = trackLength;
  level.FinishAt = trackLength + 50;  // out of reach: these rides measure the track itself
  level.Steps = steps;
  level.SampleEvery = 1;
  level.PlayerFields = {{"_followSpeed", 5}};
  GameRun run;
  run.WriteScene("Ride", LevelScene(level));
  RunReport r = run.Run({"--scene", "Ride", "--seconds", std::to_string(seconds)});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

// At 0.025 a frame the factor moves 1.5 a second: from 1 down to 0.4 takes 0.6 / 1.5 = 0.4 s.
constexpr double kStep = 1.5 / 60.0;  // one frame's change of the factor

TEST(Ride, TheFollowerMovesAtTheBaseSpeedWithoutCauses) {
  const std::vector<Sample> s = Samples(Ride({"0.2 start"}, 2.0));
  ASSERT_FALSE(s.empty());
  EXPECT_NEAR(At(s, 1.9).Speed, 5.0, 1e-5);
  EXPECT_NEAR(At(s, 1.9).Koef, 1.0, 1e-6);
  // 1.7 s of riding at 5 m/s along a 200 m track.
  EXPECT_NEAR(At(s, 1.9).Pos, 1.7 * 5.0 / 200.0, 0.002);
}

TEST(Ride, OneCauseBrakesToItsLimitAndTheEndOfItRecovers) {
  const std::vector<Sample> s = Samples(Ride({"0.2 start", "1 slow 0.4", "3 release"}, 4.5));
  // By now it has dropped 0.3 * 1.5 = 0.45, to about 0.55.
  EXPECT_GT(At(s, 1.3).Koef, 0.4) << "still braking after 0.3 s";
  for (double t : {1.45, 2.0, 2.9}) {
    EXPECT_LE(At(s, t).Koef, 0.4 + 1e-6) << t;
    EXPECT_GE(At(s, t).Koef, 0.4 - kStep - 1e-6) << "at most one step below" << t;
    EXPECT_NEAR(At(s, t).Speed, 5.0 * At(s, t - 1.0 / 60).Koef, 1e-4)
        << "speed follows last frame's factor";
  }
  // Released at 3 s, the factor climbs from 0.4 to about 0.85 here and is full near 3.4 s, just
  // before the next check.
  EXPECT_LT(At(s, 3.3).Koef, 1.0);
  EXPECT_GE(At(s, 3.45).Koef, 1.0 - 1e-6);
  EXPECT_LT(At(s, 4.4).Koef, 1.0 + kStep);
  EXPECT_EQ(At(s, 4.4).Count, 0);
}

TEST(Ride, TwoCausesHoldThePlayerUntilBothEnd) {
  const std::vector<Sample> s =
      Samples(Ride({"0.2 start", "1 slow 0.5", "1.2 slow 0.2", "3 release", "4.5 release"}, 6));
  EXPECT_EQ(At(s, 1.3).Count, 2);
  EXPECT_LE(At(s, 2.0).Koef, 0.2 + 1e-6) << "the latest limit wins";
  EXPECT_LE(At(s, 4.4).Koef, 0.2 + 1e-6) << "one cause still holds";
  EXPECT_EQ(At(s, 4.4).Count, 1);
  // The climb from 0.2 starts at 4.5 s and takes 0.8 / 1.5 = 0.53 s.
  EXPECT_GE(At(s, 5.1).Koef, 1.0 - 1e-6);
}

TEST(Ride, ABoostClearsTheCausesAndAddsItsSpeedForItsTime) {
  // The boost's numbers are its speed, its ramp in seconds and its hold: up from 2 to 2.5 s, held
  // to about 4.5 s, back to zero by about 5 s.
  const std::vector<Sample> s = Samples(Ride({"0.2 start", "1 slow 0.4", "2 boost 4 0.5 2"}, 6));
  EXPECT_EQ(At(s, 2.02).Count, 0);
  EXPECT_GE(At(s, 2.45).Koef, 1.0 - 1e-6) << "the factor recovers with no cause left";
  EXPECT_LT(At(s, 2.3).Boost, 4.0);
  const double top = At(s, 3.5).Boost;
  EXPECT_GE(top, 4.0);
  EXPECT_LT(top, 4.0 + 4.0 / 0.5 / 60.0 + 1e-4) << "overshoot of at most one frame's step";
  // The boost counts from the same frame, the factor from the one before.
  EXPECT_NEAR(At(s, 3.5).Speed, top + 5.0 * At(s, 3.5 - 1.0 / 60).Koef, 1e-4);
  EXPECT_DOUBLE_EQ(At(s, 4.4).Boost, top) << "held for two seconds";
  EXPECT_LT(At(s, 4.8).Boost, top);
  EXPECT_DOUBLE_EQ(At(s, 5.3).Boost, 0.0);
}

TEST(Ride, TheProgressBarIsFullBeforeTheFinish) {
  // 20 m at 5 m/s: four seconds of riding.
  const std::vector<Sample> s = Samples(Ride({"0.2 start"}, 4.5, 20.0));
  const Sample half = At(s, 2.2);
  // The bar runs 5 % ahead of the position and is capped at 1, so it fills at 1 / 1.05, about 95 %
  // of the track.
  EXPECT_NEAR(half.Bar, std::min(1.0, At(s, 2.2 - 1.0 / 60).Pos * 1.05), 1e-4);
  EXPECT_LT(half.Bar, 1.0);
  Sample nearEnd{};
  for (const Sample& sample : s) {
    // A T of zero means not found yet, so the first sample past 96 % is kept.
    if (sample.Pos >= 0.96 && nearEnd.T == 0) nearEnd = sample;
  }
  ASSERT_GT(nearEnd.T, 0.0) << "the rig rode past 96 %";
  EXPECT_DOUBLE_EQ(At(s, nearEnd.T + 1.0 / 60).Bar, 1.0);
}

TEST(Ride, SlowMotionNeedsTheBatInHand) {
  const RunReport withBat = Ride({"0.2 start", "1 slowmo"}, 1.5);
  EXPECT_EQ(withBat.LogsStartingWith("slowmo "), std::vector<std::string>{"slowmo true"});
  EXPECT_LT(At(Samples(withBat), 1.45).Timescale, 0.5);

  const RunReport throwing = Ride({"0.2 start", "0.5 weapon Throwable", "1 slowmo"}, 1.5);
  EXPECT_EQ(throwing.LogsStartingWith("slowmo "), std::vector<std::string>{"slowmo false"});
  EXPECT_DOUBLE_EQ(At(Samples(throwing), 1.45).Timescale, 1.0);
}

TEST(Ride, AfterTheLastEnemyTheCameraTurnsBackToStraightAhead) {
  LevelParts level;
  level.TrackLength = 200;
  level.Enemies = {EnemyObject("E0", "Target", {6, 0, 30}, 0.5)};
  level.Steps = {"0.2 start", "1.5 death 0"};
  GameRun run;
  run.WriteScene("Ride", LevelScene(level));
  // The fields are read from the report once the run is over, so the camera before and after the
  // death takes two runs. This one stops 0.1 s before the enemy dies.
  const RunReport looking = run.Run({"--scene", "Ride", "--seconds", "1.4"});
  ASSERT_EQ(looking.Code, 0) << looking.Err;
  EXPECT_EQ(looking.Field("Player/Play Camera", "VirtualCamera", "LookAt"), "E0/ShotPoint");
  const json turned = looking.Object("Player/Play Camera")->at("euler");
  EXPECT_GT(turned[1].get<double>(), 5.0) << "looking right at the enemy";

  GameRun again;
  again.WriteScene("Ride", LevelScene(level));
  const RunReport after = again.Run({"--scene", "Ride", "--seconds", "3"});
  ASSERT_EQ(after.Code, 0) << after.Err;
  EXPECT_TRUE(after.Field("Player/Play Camera", "VirtualCamera", "LookAt").is_null());
  const json euler = after.Object("Player/Play Camera")->at("euler");
  for (int i = 0; i < 3; ++i) {
    const double angle = euler[i].get<double>();
    // Angles are compared around the circle: 359.9995 is as near to straight ahead as 0.0005.
    EXPECT_NEAR(std::min(angle, 360.0 - angle), 0.0, 1e-3) << "axis " << i;
  }
}

}  // namespace
}  // namespace klonkeroo::test
