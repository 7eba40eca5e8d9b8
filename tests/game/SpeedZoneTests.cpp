// The speed zones on a ride: the slow-down sensor meeting enemies of different kinds and a
// blocking prop, and a boost zone on the track.

#include <gtest/gtest.h>

#include "tests/game/GameRun.h"

namespace klonkeroo::testing {
namespace {

RunReport Ride(LevelParts level, double seconds) {
  level.TrackLength = 200;
  level.FinishAt = 250;
  level.SampleEvery = 1;
  GameRun run;
  run.WriteScene("Zones", LevelScene(level));
  RunReport r = run.Run({"--scene", "Zones", "--seconds", std::to_string(seconds)});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

double Last(const RunReport& r, const std::string& key) {
  const std::vector<std::string> samples = r.LogsStartingWith("sample ");
  return samples.empty() ? -1.0 : SampleValue(samples.back(), key);
}

TEST(SpeedZones, EachKindOfEnemyInRangeBrakesAsItsRowSays) {
  struct Case {
    std::string Kind;
    std::string Line;  // empty: no line and no slow-down
  };
  for (const Case& c : std::vector<Case>{{"Target", ""},
                                         {"Default", "Call slow down by enemy"},
                                         {"Rocket", "Call slow down by rocket"},
                                         {"Ninja", "Call slow down by shield"},
                                         {"Bat", "Увеличиваем счётчик slow down"},
                                         {"ShieldBarrel", "Call slow down by shield barrel"},
                                         {"WoodBarrel", "Call slow down by default Attack"}}) {
    LevelParts level;
    level.Enemies = {EnemyObject("E0", c.Kind, {0, 0, 12}, 0.3)};
    level.Steps = {"0.2 start"};
    const RunReport r = Ride(level, 3.0);
    const std::vector<std::string> calls = r.LogsStartingWith("Call slow down");
    std::vector<std::string> lines = calls;
    for (const std::string& bat : r.LogsStartingWith("Увеличиваем")) lines.push_back(bat);
    if (c.Line.empty()) {
      EXPECT_TRUE(lines.empty()) << c.Kind;
      EXPECT_TRUE(r.LogsStartingWith("Slodown").empty()) << c.Kind;
      EXPECT_DOUBLE_EQ(Last(r, "koef"), 1.0) << c.Kind;
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{c.Line}) << c.Kind;
      EXPECT_EQ(r.LogsStartingWith("Slodown"), std::vector<std::string>{"Slodown triggers count: 1"}) << c.Kind;
      EXPECT_LE(Last(r, "koef"), 0.3 + 1e-6) << c.Kind << ": braked to the enemy's SlowDownKoef";
    }
  }
}

TEST(SpeedZones, TwoEnemiesInRangeHoldThePlayerUntilBothHaveDied) {
  LevelParts level;
  level.Enemies = {EnemyObject("E0", "Default", {-1, 0, 10}, 0.5), EnemyObject("E1", "Default", {1, 0, 11}, 0.5)};
  level.Steps = {"0.2 start", "2.5 sample", "3 death 0", "4 sample", "4.5 death 1"};
  const RunReport r = Ride(level, 5.5);
  std::vector<std::string> samples = r.LogsStartingWith("sample ");
  EXPECT_EQ(r.LogsStartingWith("Slodown").size(), 2u);
  auto at = [&](double t) {
    std::string found;
    for (const std::string& s : samples) {
      if (SampleValue(s, "t") <= t + 1e-6) found = s;
    }
    return found;
  };
  EXPECT_EQ(SampleValue(at(2.5), "count"), 2);
  EXPECT_LE(SampleValue(at(4.0), "koef"), 0.5 + 1e-6) << "one enemy still stands";
  EXPECT_EQ(SampleValue(at(4.0), "count"), 1);
  EXPECT_GE(SampleValue(at(5.4), "koef"), 1.0 - 1e-6);
}

TEST(SpeedZones, ABlockingPropStopsThePlayerUntilItIsKnockedAway) {
  LevelParts level;
  level.Extra = {{{"id", "Crate"}, {"name", "Crate"}, {"tag", "SlowDown"}, {"position", {0, 1, 15}},
                  {"components", json::array({{{"type", "SphereCollider"}, {"fields", {{"IsTrigger", true}, {"Radius", 1}}}}})}}};
  level.Steps = {"0.2 start", "4 release"};
  RunReport stopped = Ride(level, 3.9);
  EXPECT_EQ(stopped.LogsStartingWith("Call slow down"), std::vector<std::string>{"Call slow down by slow down object Crate"});
  EXPECT_LE(Last(stopped, "koef"), 1e-6) << "brought to a stand";
  EXPECT_LE(Last(stopped, "speed"), 0.03 * 5);
  EXPECT_EQ(stopped.Field("Crate", "SphereCollider", "enabled"), false) << "the prop counts once";
  for (const std::string& line : stopped.LogsStartingWith("sample ")) {
    // Braking to a limit of 0 overshoots it by a frame's step; the ride stands, never backs up.
    ASSERT_GE(SampleValue(line, "koef"), 0.0) << line;
    ASSERT_GE(SampleValue(line, "speed"), 0.0) << line;
  }
  RunReport released = Ride(level, 4.8);
  EXPECT_GE(Last(released, "koef"), 1.0 - 1e-6) << "climbs back at 1.5 a second";
}

TEST(SpeedZones, ABoostZoneFiresOnceWithItsValues) {
  LevelParts level;
  level.Extra = {{{"id", "Boost"}, {"name", "Boost"}, {"position", {0, 1, 8}},
                  {"components", json::array({{{"type", "BoxCollider"}, {"id", "BoostTrigger"},
                                               {"fields", {{"IsTrigger", true}, {"Size", {4, 3, 1}}}}},
                                              {{"type", "MeshRenderer"}, {"id", "BoostMarker"}},
                                              {{"type", "SplineAccelerator"},
                                               {"fields", {{"_triggerCollider", {{"ref", "BoostTrigger"}}},
                                                           {"_mesh", {{"ref", "BoostMarker"}}}}}}})}}};
  level.Steps = {"0.2 start"};
  const RunReport r = Ride(level, 3.5);
  EXPECT_EQ(r.Field("Boost", "BoxCollider", "enabled"), false);
  EXPECT_EQ(r.Field("Boost", "MeshRenderer", "enabled"), false) << "the marker is hidden";
  const std::vector<std::string> samples = r.LogsStartingWith("sample ");
  int starts = 0;
  double previous = 0, top = 0;
  for (const std::string& s : samples) {
    const double boost = SampleValue(s, "boost");
    if (previous == 0 && boost > 0) ++starts;
    top = std::max(top, boost);
    previous = boost;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_GE(top, 2.0) << "the initial extra speed of 2";
  EXPECT_LT(top, 2.0 + 2.0 / 0.75 / 60 + 1e-4);
}

}  // namespace
}  // namespace klonkeroo::testing
