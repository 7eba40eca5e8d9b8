// The autoplay bot at the controls of headless runs: the game's own levels from a fresh
// install, and a level it cannot win, which it retries.

#include <gtest/gtest.h>

#include "tests/autoplay/AutoplayRun.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

TEST(Autoplay, AFreshInstallIsPlayedThroughTheSixLevelsInOrder) {
  const std::vector<std::string> levels = LevelList();
  ASSERT_GE(levels.size(), 6u);
  test::TempDirectory data;
  const RunReport r = PlayLevels(data.Path(), 6, 1);
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Events("error").front();

  const std::vector<json> won = Outcomes(r, "won");
  ASSERT_EQ(won.size(), 6u) << r.Events("autoplay").size() << " outcomes";
  for (std::size_t i = 0; i < won.size(); ++i) {
    EXPECT_EQ(won[i]["level"], i + 1);
    EXPECT_EQ(won[i]["scene"], levels[i]);
  }
  EXPECT_EQ(r.Pref("Level"), 7);
  EXPECT_GT(RewardsOffered(r), 0);
  EXPECT_EQ(r.Pref("Money"), RewardsOffered(r) - ShopPaid(r))
      << "the plain claim of each win screen, added up, less what the shop took";
  for (std::int64_t level = 1; level <= 6; ++level) {
    // A lost attempt starts the level once more, and is reported as failed.
    const int failed = Tracked(r, "fail", level);
    EXPECT_EQ(Tracked(r, "start", level), 1 + failed) << "level " << level;
    EXPECT_EQ(Tracked(r, "complete", level), 1) << "level " << level;
  }
  EXPECT_EQ(r.Events("autoplayDone").size(), 1u) << "the bot ends the run after its last claim";
}

// A start screen that swallows the first press (as when the stand-in advert covered it) gets
// pressed again: the bot notices that its press did nothing.
TEST(Autoplay, APressThatDidNothingIsMadeAgain) {
  test::TempDirectory data;
  const RunReport r = PlayLevels(data.Path(), 2, 3, {"--seconds", "90"}, {"DeafStartPanel"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_GE(r.Field("DeafStartPanel", "DeafStartPanel", "PressesLost").get<int>(), 1)
      << "no press was lost";
  EXPECT_EQ(Outcomes(r, "won").size(), 2u) << r.Events("autoplay").size() << " outcomes";
}

TEST(Autoplay, StruckBodiesStayWholeAndOnTheGroundOfEverySixLevels) {
  test::TempDirectory data;
  const RunReport r = PlayLevels(data.Path(), 6, 2, {"--log"}, {"BodyWatch"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  ASSERT_EQ(Outcomes(r, "won").size(), 6u);
  const auto watched = [&](const char* field) { return r.Field("BodyWatch", "BodyWatch", field); };
  // Every enemy that fell was watched (a level may be won with some still standing).
  const int deaths = static_cast<int>(r.LogsStartingWith("Death: ").size());
  EXPECT_GT(deaths, 20);
  EXPECT_EQ(watched("Deaths").get<int>(), deaths);
  EXPECT_EQ(watched("FirstFault"), "") << watched("Faults").get<std::string>();
  EXPECT_EQ(watched("Torn"), 0) << "frames with a bone torn from its body";
  EXPECT_EQ(watched("Sunk"), 0) << "frames with a bone under the ground";
  EXPECT_EQ(watched("Outside"), 0) << "frames with a bone past the ground's edge";
  EXPECT_EQ(watched("SwitchedOff"), 0) << "bodies that fell out of the world";
  EXPECT_LT(watched("WorstStretch").get<double>(), 0.15);
}

// A bat swinger that stops nine metres off and swings from there, while the ride stands still:
// out of the bat's reach. It walks slowly, so that its swing comes after the first five seconds
// of the run, when the player cannot be knocked down yet.
json Hopeless() {
  LevelParts level;
  level.GameHud = true;
  level.PlayerFields = {{"_followSpeed", 0.0}};
  level.Enemies = {
      {{"id", "E0"},
       {"name", "E0"},
       {"prefab", "EnemyBat"},
       {"position", {0, 0, 12}},
       {"overrides",
        json::array(
            {{{"fields",
               {{"Enemy",
                 {{"_runSpeed", 0.5}, {"_idleAttackDistance", 81}, {"SlowDownKoef", 0}}}}}}})}}};
  level.Extra.push_back({{"id", "Ground"},
                         {"name", "Ground"},
                         {"position", {0, -0.5, 0}},
                         {"components", json::array({{{"type", "BoxCollider"},
                                                      {"fields", {{"Size", {40, 1, 120}}}}}})}});
  return LevelScene(level);
}

TEST(Autoplay, ALostLevelIsRetriedFromTheLoseScreen) {
  GameRun run;
  run.WriteScene("Boot", BootScene({"Hopeless"}));
  run.WriteScene("Hopeless", Hopeless());
  const RunReport r = run.Run({"--autoplay", "--seconds", "40"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::vector<json> lost = Outcomes(r, "lost");
  ASSERT_GE(lost.size(), 2u) << r.Events("autoplay").size() << " outcomes";
  for (std::size_t i = 0; i < lost.size(); ++i) {
    EXPECT_EQ(lost[i]["scene"], "Hopeless");
    EXPECT_EQ(lost[i]["attempt"], i + 1) << "the same level, once more";
  }
  EXPECT_TRUE(Outcomes(r, "won").empty());
  EXPECT_EQ(Tracked(r, "fail"), static_cast<int>(lost.size())) << "each retry reports the loss";
  const std::vector<std::string> scenes = r.ScenesLoaded();
  ASSERT_GE(scenes.size(), lost.size() + 1);
  EXPECT_EQ(scenes[1], "Hopeless");
  EXPECT_EQ(scenes[2], "Hopeless");
  EXPECT_EQ(r.Pref("Level"), 1);
  EXPECT_EQ(r.Pref("Money"), 0);
}

}  // namespace
}  // namespace klonkeroo::test
