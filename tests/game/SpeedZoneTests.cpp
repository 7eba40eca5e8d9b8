// The speed zones on a ride: the slow-down sensor meeting enemies of different kinds, a ninja
// that zigzags in and out of it, and a blocking prop, and a boost zone on the track.

#include <gtest/gtest.h>

#include <typeindex>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/engine/Debug.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

// Strikes listed enemy 0 once its zigzag is over (no dashes left while it runs at the player),
// as a player meets a ninja that has come up, and logs "struck t=<game time>".
class ZigzagEndBlow : public Component {
 public:
  // Runs each frame but strikes at most once. It waits while there is no controller, no listed
  // enemy or a dead one, and otherwise checks the zigzag state afresh.
  void Update() override {
    GameController* controller = GameController::Instance.Get();
    Enemy* enemy = controller != nullptr ? controller->EnemyAt(0) : nullptr;
    if (_struck || enemy == nullptr || !enemy->IsAlive) return;
    // Both fields are read through the type's registered field table. The names must be registered
    // with exactly these types, an int32 and a bool, because std::get throws on any other.
    const FieldValue dashes = enemy->Type()->FindField("_ninjaDirectionCount")->Get(*enemy, 0);
    const FieldValue running = enemy->Type()->FindField("_isGoToPlayer")->Get(*enemy, 0);
    // Both conditions are needed: with 0 dashes left but the run not yet begun, the blow waits for
    // a later frame.
    if (std::get<std::int32_t>(dashes) > 0 || !std::get<bool>(running)) return;
    // Set before the blow, so no later frame strikes again, whatever the blow leads to.
    _struck = true;
    // Logged ahead of the blow, so whatever the blow itself logs comes after this line. The ninja
    // test relies on that order when it counts entries up to the strike.
    Debug::Log("struck t=" + std::to_string(Time::GameTimeExact()));
    enemy->CheckDeathCollider(enemy->GetTransform().Position(), true, false);
  }

 private:
  bool _struck = false;
};

namespace {

// Runs one level and returns its report. The three settings below overwrite whatever the caller
// put in them. At the full speed of 5 the longest ride here, 8 seconds, covers about 40 units, so
// neither the end of the track nor the finish cuts a test short.
RunReport Ride(LevelParts level, double seconds) {
  level.TrackLength = 200;
  level.FinishAt = 250;
  level.SampleEvery = 1;
  GameRun run;
  run.WriteScene("Zones", LevelScene(level));
  RunReport r = run.Run({"--scene", "Zones", "--seconds", std::to_string(seconds)});
  // EXPECT rather than ASSERT: a failed run is recorded, but the report still goes back to the
  // caller, and ASSERT could not be used in a function that returns a value.
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

// Value of a key in the run's final sample, or -1 when the run logged no samples at all.
double Last(const RunReport& r, const std::string& key) {
  const std::vector<std::string> samples = r.LogsStartingWith("sample ");
  return samples.empty() ? -1.0 : SampleValue(samples.back(), key);
}

TEST(SpeedZones, EachKindOfEnemyInRangeBrakesAsItsRowSays) {
  struct Case {
    std::string Kind;
    std::string Line;  // empty: no line and no slow-down
  };
  // Each kind gets a level and a run of its own, so a count or a brake from one cannot leak into
  // the next.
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
    // From the start at 0.2 this leaves 2.8 seconds, up to 14 units at full speed, which is enough
    // to reach the enemy at 12 even for the kind that does not brake.
    const RunReport r = Ride(level, 3.0);
    const std::vector<std::string> calls = r.LogsStartingWith("Call slow down");
    std::vector<std::string> lines = calls;
    // The bat's line has a different prefix and is collected separately. With both sets in one
    // list, a single comparison shows that the expected line came and that no second line of
    // either sort did.
    for (const std::string& bat : r.LogsStartingWith("Увеличиваем")) lines.push_back(bat);
    if (c.Line.empty()) {
      EXPECT_TRUE(lines.empty()) << c.Kind;
      EXPECT_TRUE(r.LogsStartingWith("Slodown").empty()) << c.Kind;
      EXPECT_DOUBLE_EQ(Last(r, "koef"), 1.0) << c.Kind;
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{c.Line}) << c.Kind;
      // The spelling is the one the game logs and has to match it letter for letter. A count of 1
      // means the enemy was counted once while in range.
      EXPECT_EQ(r.LogsStartingWith("Slodown"),
                std::vector<std::string>{"Slodown triggers count: 1"})
          << c.Kind;
      EXPECT_LE(Last(r, "koef"), 0.3 + 1e-6) << c.Kind << ": braked to the enemy's SlowDownKoef";
    }
  }
}

TEST(SpeedZones, TwoEnemiesInRangeHoldThePlayerUntilBothHaveDied) {
  LevelParts level;
  level.Enemies = {EnemyObject("E0", "Default", {-1, 0, 10}, 0.5),
                   EnemyObject("E1", "Default", {1, 0, 11}, 0.5)};
  // Steps run in list order, so their times must ascend. The second death names index 1, which
  // relies on the first enemy keeping its slot in the list after it dies.
  level.Steps = {"0.2 start", "2.5 sample", "3 death 0", "4 sample", "4.5 death 1"};
  const RunReport r = Ride(level, 5.5);
  std::vector<std::string> samples = r.LogsStartingWith("sample ");
  EXPECT_EQ(r.LogsStartingWith("Slodown").size(), 2u);
  // Finds the last sample taken at or before a time. Samples are logged in time order, so later
  // matches replace earlier ones; the small tolerance lets a sample that falls on t itself count
  // despite rounding.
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
  // 0.9 seconds after the second death, at 4.5, nothing holds the player and the factor is back at
  // 1.
  EXPECT_GE(SampleValue(at(5.4), "koef"), 1.0 - 1e-6);
}

TEST(SpeedZones, ABlockingPropStopsThePlayerUntilItIsKnockedAway) {
  LevelParts level;
  level.Extra = {
      {{"id", "Crate"},
       {"name", "Crate"},
       {"tag", "SlowDown"},
       {"position", {0, 1, 15}},
       {"components", json::array({{{"type", "SphereCollider"},
                                    {"fields", {{"IsTrigger", true}, {"Radius", 1}}}}})}}};
  // The release comes at 4, so the same level serves both runs: the one of 3.9 seconds ends before
  // it, the one of 4.8 seconds includes it.
  level.Steps = {"0.2 start", "4 release"};
  RunReport stopped = Ride(level, 3.9);
  EXPECT_EQ(stopped.LogsStartingWith("Call slow down"),
            std::vector<std::string>{"Call slow down by slow down object Crate"});
  EXPECT_LE(Last(stopped, "koef"), 1e-6) << "brought to a stand";
  // 3 percent of the full speed of 5, that is 0.15.
  EXPECT_LE(Last(stopped, "speed"), 0.03 * 5);
  EXPECT_EQ(stopped.Field("Crate", "SphereCollider", "enabled"), false) << "the prop counts once";
  for (const std::string& line : stopped.LogsStartingWith("sample ")) {
    // Braking to a limit of 0 overshoots it by a frame's step; the ride stands, never backs up.
    ASSERT_GE(SampleValue(line, "koef"), 0.0) << line;
    ASSERT_GE(SampleValue(line, "speed"), 0.0) << line;
  }
  RunReport released = Ride(level, 4.8);
  // The run leaves 0.8 seconds after the release. At 1.5 a second the climb from 0 to 1 takes
  // about 0.67, so it is over by then.
  EXPECT_GE(Last(released, "koef"), 1.0 - 1e-6) << "climbs back at 1.5 a second";
}

TEST(SpeedZones, ABoostZoneFiresOnceWithItsValues) {
  LevelParts level;
  level.Extra = {
      {{"id", "Boost"},
       {"name", "Boost"},
       {"position", {0, 1, 8}},
       {"components", json::array({{{"type", "BoxCollider"},
                                    {"id", "BoostTrigger"},
                                    {"fields", {{"IsTrigger", true}, {"Size", {4, 3, 1}}}}},
                                   {{"type", "MeshRenderer"}, {"id", "BoostMarker"}},
                                   {{"type", "SplineAccelerator"},
                                    {"fields",
                                     {{"_triggerCollider", {{"ref", "BoostTrigger"}}},
                                      {"_mesh", {{"ref", "BoostMarker"}}}}}}})}}};
  // Up to 16.5 units are ridden by 3.5 seconds without any boost, well past the zone at 8, so a
  // second firing would have time to show.
  level.Steps = {"0.2 start"};
  const RunReport r = Ride(level, 3.5);
  EXPECT_EQ(r.Field("Boost", "BoxCollider", "enabled"), false);
  EXPECT_EQ(r.Field("Boost", "MeshRenderer", "enabled"), false) << "the marker is hidden";
  const std::vector<std::string> samples = r.LogsStartingWith("sample ");
  int starts = 0;
  double previous = 0, top = 0;
  for (const std::string& s : samples) {
    const double boost = SampleValue(s, "boost");
    // Counts the changes from exactly 0 to a positive boost. Samples of 0, 2, 1.5, 0 give one
    // start, however many frames the boost lasts.
    if (previous == 0 && boost > 0) ++starts;
    top = std::max(top, boost);
    previous = boost;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_GE(top, 2.0) << "the initial extra speed of 2";
  // The top may exceed 2 by one frame's step at most: 2 / 0.75 is about 2.67 a second, and a
  // sixtieth of that is 0.044, so the limit is just under 2.045.
  EXPECT_LT(top, 2.0 + 2.0 / 0.75 / 60 + 1e-4);
}

TEST(SpeedZones, ANinjaZigzaggingInAndOutOfRangeReleasesTheRideWhenItDies) {
  RegisterTestTypes();
  // The registry is global and outlives a test, so the type is registered only if an earlier pass
  // has not done it already.
  if (TypeRegistry::Global().Find(std::type_index(typeid(ZigzagEndBlow))) == nullptr) {
    TypeRegistry::Global().Register<ZigzagEndBlow>("ZigzagEndBlow");
  }
  LevelParts level;
  json ninja = {
      {"id", "E0"},
      {"name", "E0"},
      {"prefab", "EnemyNinja"},
      {"position", {0, 0, 14}},
      {"overrides",
       json::array(
           {{{"fields", {{"Enemy", {{"SlowDownKoef", 0.3}, {"_ninjaDirectionCount", 5}}}}}}})}};
  level.Enemies = {ninja};
  // Centred at y -0.5 and 1 high, the box has its top at y 0, the height at which the ninja is
  // placed.
  json ground = {{"type", "BoxCollider"}, {"fields", {{"Size", {80, 1, 400}}}}};
  level.Extra = {{{"id", "Ground"},
                  {"name", "Ground"},
                  {"position", {0, -0.5, 0}},
                  {"components", json::array({ground})}},
                 {{"id", "Striker"},
                  {"name", "Striker"},
                  {"components", json::array({{{"type", "ZigzagEndBlow"}}})}}};
  level.Steps = {"0.2 start"};
  const RunReport r = Ride(level, 8.0);

  int entries = 0;
  double struck = -1;
  for (const std::string& line : r.Logs()) {
    if (line.rfind("struck t=", 0) == 0) struck = std::stod(line.substr(9));
    // Entries are counted up to the blow only, so a line logged because of the death is left out.
    if (struck < 0 && line == "Call slow down by shield") ++entries;
  }
  ASSERT_GE(struck, 0.0) << "the zigzag never ended";
  // With a single entry the test would not show that repeated entries and exits leave the
  // slow-down count balanced.
  ASSERT_GE(entries, 2) << "the dashes took the ninja into range more than once before its death";
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false);
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), true);
  // The factor climbs back from 0.3 in under half a second; a second after the death the ride
  // is at full speed and stays there.
  int after = 0;
  for (const std::string& sample : r.LogsStartingWith("sample ")) {
    if (SampleValue(sample, "t") < struck + 1.0) continue;
    ++after;
    ASSERT_NEAR(SampleValue(sample, "speed"), 5.0, 1e-4) << sample;
    ASSERT_EQ(SampleValue(sample, "count"), 0) << sample;
  }
  // Samples are taken only while the game is on. More than 60 of them, over a second at 60 frames
  // a second, show that the loop above had something to check.
  EXPECT_GT(after, 60) << "the ride went on long enough after the death to be measured";
}

}  // namespace
}  // namespace klonkeroo::test
