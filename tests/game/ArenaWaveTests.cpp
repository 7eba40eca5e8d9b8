// Arena levels: each death of a listed enemy is counted, and the four wave tests release the
// next wave (or win the level) when the count reaches a running total of the wave sizes.

#include <gtest/gtest.h>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// Builds an arena scene in code, plays it with timed driver steps and then checks the report of
// the run: active enemies, logged wave lines, the death count and the finish sound. The
// parameterised test turns a Case into level settings, enemies and steps, while the second test
// plays two scenes of its own and looks at whom the camera faces. Scene and steps must be complete
// before Run, since nothing is changed while the game plays. Each case writes and plays its own
// scene, so no state passes between cases.
constexpr const char* kFirst = "Первая волна пройдена, включаем вторую";
constexpr const char* kSecond = "Вторая волна пройдена, включаем третью";
constexpr const char* kThird = "Третья волна пройдена, включаем чётвертую";
constexpr const char* kOver = "Волны окончены";

struct Case {
  const char* Name;
  // Sizes of the four waves in order. The test reads indexes 0 to 3 and creates six enemies, so a
  // case needs exactly four sizes that add up to no more than 6.
  std::vector<int> Waves;
  std::vector<std::string> Deaths;  // driver operations, one per 0.1 s
  std::vector<bool> Active;         // enemy 0 … 5 at the end
  std::vector<std::string> Logs;    // wave lines in order
  bool Won;
};

class ArenaWaves : public ::testing::TestWithParam<Case> {};

TEST_P(ArenaWaves, ReleaseTheNextWaveWhenTheCountReachesAWaveTotal) {
  const Case& c = GetParam();
  LevelParts level;
  level.Controller = {{"ArenaMode", true},
                      {"_firstWaveCount", c.Waves[0]},
                      {"_secondWaveCount", c.Waves[1]},
                      {"_thirdWaveCount", c.Waves[2]},
                      {"_fourthWaveCount", c.Waves[3]}};
  for (int i = 0; i < 6; ++i) {
    json enemy = EnemyObject("E" + std::to_string(i), "Default", {3.0 * i - 8, 0, 20}, 0.5);
    enemy["active"] = i < c.Waves[0];  // later waves wait inactive until released
    level.Enemies.push_back(enemy);
  }
  // Stray stands in the scene but is not in level.Enemies, so "deathOf Stray" reports a death that
  // must not raise the count.
  level.Extra.push_back({{"id", "Stray"}, {"name", "Stray"}});
  double t = 0.5;
  // Steps start at 0.5 s and lie 0.1 s apart, so the deaths are handled one after another. Six
  // deaths end at 1.0 s, which leaves about a second of the 2 s run for the win to show.
  for (const std::string& death : c.Deaths) {
    level.Steps.push_back(std::to_string(t) + " " + death);
    t += 0.1;
  }
  GameRun run;
  run.WriteScene("Arena", LevelScene(level));
  const RunReport r = run.Run({"--scene", "Arena", "--seconds", "2"});
  ASSERT_EQ(r.Code, 0) << r.Err;

  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(r.ActiveInHierarchy("E" + std::to_string(i)), c.Active[i]) << "enemy " << i;
  std::vector<std::string> waveLogs;
  for (const std::string& line : r.Logs()) {
    // Other log lines are dropped here, so a wave text that changes in the game shows up as a
    // missing entry in waveLogs, not as a wrong one.
    if (line == kFirst || line == kSecond || line == kThird || line == kOver)
      waveLogs.push_back(line);
  }
  EXPECT_EQ(waveLogs, c.Logs);
  // The win is read from its sound: one "player_on_finish" anywhere in the run counts as won.
  const std::vector<json> sounds = r.Events("sound");
  const bool finished = std::any_of(sounds.begin(), sounds.end(),
                                    [](const json& s) { return s["name"] == "player_on_finish"; });
  EXPECT_EQ(finished, c.Won);
  // The prefix includes the space, so "death 3" counts and "deathOf Stray" does not.
  const int listedDeaths =
      static_cast<int>(std::count_if(c.Deaths.begin(), c.Deaths.end(), [](const std::string& d) {
        return d.rfind("death ", 0) == 0;
      }));
  EXPECT_EQ(r.Field("Level", "GameController", "CurrentEnemyNumber"), listedDeaths);
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
}

// Sizes {2, 0, 3, 1} give running totals 2, 2, 5 and 6. The second death therefore meets two
// totals at once and logs two lines, the fifth releases enemy 5 and the sixth wins. A stray death
// leaves the count at 2, so the same two tests match again and their lines repeat. With {1, 1, 1,
// 0} the totals are 1, 2, 3 and 3, so the third death also wins. Fallen enemies stay active, which
// is why Active keeps them true.
INSTANTIATE_TEST_SUITE_P(
    Waves, ArenaWaves,
    ::testing::Values(Case{"EmptySecondWaveReleasesTheThirdWithIt",
                           {2, 0, 3, 1},
                           {"death 0", "death 1"},
                           {true, true, true, true, true, false},
                           {kFirst, kSecond},
                           false},
                      Case{"FifthDeathReleasesTheFourthWave",
                           {2, 0, 3, 1},
                           {"death 0", "death 1", "death 2", "death 3", "death 4"},
                           {true, true, true, true, true, true},
                           {kFirst, kSecond, kThird},
                           false},
                      Case{"SixthDeathWins",
                           {2, 0, 3, 1},
                           {"death 0", "death 1", "death 2", "death 3", "death 4", "death 5"},
                           {true, true, true, true, true, true},
                           {kFirst, kSecond, kThird, kOver},
                           true},
                      Case{"EmptyFourthWaveWinsRightAfterTheThirdWaveTest",
                           {1, 1, 1, 0},
                           {"death 0", "death 1", "death 2"},
                           {true, true, true, false, false, false},
                           {kFirst, kSecond, kThird, kOver},
                           true},
                      Case{"AStrayDeathOnAWaveTotalRepeatsThatRelease",
                           {2, 0, 3, 1},
                           {"death 0", "death 1", "deathOf Stray"},
                           {true, true, true, true, true, false},
                           {kFirst, kSecond, kFirst, kSecond},
                           false},
                      Case{"AStrayDeathElsewhereChangesNothing",
                           {2, 0, 3, 1},
                           {"deathOf Stray", "death 0"},
                           {true, true, false, false, false, false},
                           {},
                           false}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.Name); });

// A wave's enemies fall in any order: with the one the count points at already down, the
// camera turns to one of the wave still standing, and a revive's blow falls on that one.
TEST(ArenaFaced, OneOfTheWaveStillStandingIsFacedWhenTheCountedOneIsDown) {
  struct Step {
    const char* Then;  // what happens after the second enemy falls first
    const char* Faced;
    bool FirstStands;
  };
  for (const Step& c :
       {Step{"", "E0/ShotPoint", true}, Step{"1.0 revive", "E2/ShotPoint", false}}) {
    LevelParts level;
    level.Controller = {{"ArenaMode", true},
                        {"_firstWaveCount", 3},
                        {"_secondWaveCount", 0},
                        {"_thirdWaveCount", 0},
                        {"_fourthWaveCount", 0}};
    for (int i = 0; i < 3; ++i)
      level.Enemies.push_back(
          EnemyObject("E" + std::to_string(i), "Default", {3.0 * i - 3, 0, 20}, 0.5));
    // Enemy 1 falls first, so the count becomes 1 and points at the very enemy that is already
    // down.
    level.Steps = {"0.5 blow 1"};
    // In the second case the revive at 1.0 s also fells E0, which leaves E2 as the one standing
    // enemy to face.
    if (*c.Then != '\0') level.Steps.push_back(c.Then);
    GameRun run;
    run.WriteScene("Arena", LevelScene(level));
    const RunReport r = run.Run({"--scene", "Arena", "--seconds", "1.5"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Field("E1", "Enemy", "IsAlive"), false) << c.Then;
    EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), c.FirstStands) << c.Then;
    EXPECT_EQ(r.Field("Player/Play Camera", "VirtualCamera", "LookAt"), c.Faced) << c.Then;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  }
}

}  // namespace
}  // namespace klonkeroo::test
