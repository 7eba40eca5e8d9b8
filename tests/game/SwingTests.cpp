// Real swings of the bat through the game's own enemies, headless: the hands ride up, stop in
// front of the enemy and swipe across it, and each pass of the bat is one blow.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

constexpr double kFirstSwing = 3.0;
constexpr double kSwingEvery = 0.8;

// A press where the hands already aim, then a drag across to the other side: one pass each.
json Swipes(int count, double height) {
  json script = json::array();
  // The start tap leaves the hands aimed to the left, before the enemy is within reach.
  script.push_back({{"t", 0.3}, {"pointer", "down"}, {"x", 240}, {"y", height}});
  script.push_back({{"t", 0.35}, {"pointer", "up"}});
  for (int k = 0; k < count; ++k) {
    const double t = kFirstSwing + k * kSwingEvery;
    const double from = k % 2 == 0 ? 240 : 840;
    const double to = k % 2 == 0 ? 840 : 240;
    script.push_back({{"t", t}, {"pointer", "down"}, {"x", from}, {"y", height}});
    for (int s = 1; s <= 10; ++s) {
      script.push_back({{"t", t + 0.02 * s},
                        {"pointer", "move"},
                        {"x", from + (to - from) * s / 10},
                        {"y", height}});
    }
    script.push_back({{"t", t + 0.4}, {"pointer", "up"}});
  }
  return script;
}

struct Life {
  std::vector<bool> AliveAfterSwing;
  double SlowestTime = 1.0;  // the lowest time scale of the run
  int SlowFrames = 0;        // frames sampled below full pace
  double LastTime = 1.0;     // the time scale at the end of the run
};

Life Swing(const std::string& prefab, const std::string& state, int swings, double height = 700,
           double distance = 5, json controller = json::object(), json player = json::object()) {
  LevelParts level;
  level.Controller = std::move(controller);
  level.PlayerFields = std::move(player);
  level.SampleEvery = 1;
  level.TrackLength = 60;
  level.Enemies = {
      {{"id", "E0"},
       {"name", "E0"},
       {"prefab", prefab},
       {"position", {0, 0, distance}},
       {"overrides",
        json::array({{{"fields", {{"Enemy", {{"State", state}, {"SlowDownKoef", 0.0}}}}}}})}}};
  level.Extra.push_back({{"id", "Ground"},
                         {"name", "Ground"},
                         {"position", {0, -2, 20}},
                         {"components", json::array({{{"type", "BoxCollider"},
                                                      {"fields", {{"Size", {80, 4, 120}}}}}})}});
  level.SampleEnemy = 0;
  GameRun run;
  run.WriteScene("Swings", LevelScene(level));
  const RunReport r = run.Run(
      {"--scene", "Swings", "--seconds", std::to_string(kFirstSwing + swings * kSwingEvery + 0.5)},
      Swipes(swings, height));
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  Life life;
  for (int k = 0; k < swings; ++k) {
    // Just before the next swing starts, in the real time the swipes are given in (each blow's
    // hit-stop holds the game's own clock back).
    const double at = kFirstSwing + (k + 1) * kSwingEvery - 0.05;
    bool alive = true;
    for (const std::string& line : r.LogsStartingWith("enemy ")) {
      if (SampleValue(line, "real") <= at) alive = SampleValue(line, "alive") == 1;
    }
    life.AliveAfterSwing.push_back(alive);
  }
  for (const std::string& line : r.LogsStartingWith("sample ")) {
    life.SlowestTime = std::min(life.SlowestTime, SampleValue(line, "timescale"));
    life.SlowFrames += SampleValue(line, "timescale") < 1.0 ? 1 : 0;
    life.LastTime = SampleValue(line, "timescale");
  }
  return life;
}

TEST(Swings, AShieldBearerNeedsTwoSwings) {
  EXPECT_EQ(Swing("EnemyShield", "Shield", 3).AliveAfterSwing,
            (std::vector<bool>{true, false, false}));
}

TEST(Swings, TheGiantNeedsFiveSwings) {
  // Close by (the ride stops a metre before it, not at the stand-off, where its
  // chest is out of reach above), and swung high at its chest; once it falls the ride goes on
  // past it.
  EXPECT_EQ(Swing("EnemyGiant", "GiantBossThrowingEnemies", 6, 1100, 3.0, json::object(),
                  {{"_standOffDistance", 1.0}})
                .AliveAfterSwing,
            (std::vector<bool>{true, true, true, true, false, false}));
}

TEST(Swings, APlainEnemyFallsToTheFirstSwing) {
  const Life life = Swing("Enemy", "Default", 1);
  EXPECT_EQ(life.AliveAfterSwing, (std::vector<bool>{false}));
  // Outside the arena a plain kill slows time for a moment only: a third of the pace for a
  // third of a second and a few frames to speed up again, then the pace is back for good.
  EXPECT_NEAR(life.SlowestTime, 0.3, 1e-3);
  EXPECT_GE(life.SlowFrames, 20);
  EXPECT_LE(life.SlowFrames, 30) << "about half a second in all, at 60 frames a second";
  EXPECT_EQ(life.LastTime, 1.0);
}

TEST(Swings, ABatBlowInTheArenaSlowsTime) {
  const Life life = Swing("Enemy", "Default", 1, 700, 5, {{"ArenaMode", true}});
  EXPECT_EQ(life.AliveAfterSwing, (std::vector<bool>{false}));
  EXPECT_LT(life.SlowestTime, 1.0);
}

}  // namespace
}  // namespace klonkeroo::test
