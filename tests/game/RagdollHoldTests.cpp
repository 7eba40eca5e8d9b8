// Struck bodies of the game's own enemy, watched bone by bone every frame: they hold together,
// stay on the ground and sail off the way the swing sent them.

#include <gtest/gtest.h>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

struct StrikeCase {
  const char* Name;
  const char* Way;
  bool Rage;
  // The way the body must go (the signs of the launch table on a straight track along +z).
  double Sideways, Ahead;
};

class StruckBody : public ::testing::TestWithParam<StrikeCase> {};

json Watcher() {
  return {
      {"id", "Watch"}, {"name", "Watch"}, {"components", json::array({{{"type", "BodyWatch"}}})}};
}

json GroundCollider() {
  json box = {{"type", "BoxCollider"}, {"fields", {{"Size", {120, 1, 200}}}}};
  return {{"id", "Ground"},
          {"name", "Ground Collider"},
          {"position", {0, -0.5, 40}},
          {"components", json::array({box})}};
}

TEST_P(StruckBody, HoldsTogetherStaysOnTheGroundAndSailsTheWayItWasSent) {
  const StrikeCase& c = GetParam();
  LevelParts level;
  level.TrackLength = 200;
  level.FinishAt = 250;
  level.Enemies = {
      {{"id", "E0"},
       {"name", "E0"},
       {"prefab", "Enemy"},
       {"position", {0, 0, 20}},
       {"overrides", json::array({{{"fields", {{"Enemy", {{"SlowDownKoef", 0.0}}}}}}})}}};
  level.Extra = {GroundCollider(), Watcher()};
  if (c.Rage) level.Steps.push_back("0.2 rage");
  level.Steps.push_back(std::string("0.5 strike 0 ") + c.Way);
  GameRun run;
  run.WriteScene("Struck", LevelScene(level));
  // A second of flight after the blow, and the landing after it.
  const RunReport r = run.Run({"--scene", "Struck", "--seconds", "3"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  const auto watched = [&](const char* field) { return r.Field("Watch", "BodyWatch", field); };
  ASSERT_EQ(watched("Deaths"), 1);
  EXPECT_EQ(watched("FirstFault"), "") << watched("Faults").get<std::string>();
  EXPECT_LT(watched("WorstStretch").get<double>(), 0.15) << "metres a bone strayed beyond its limb";
  EXPECT_GT(watched("Lowest").get<double>(), -0.3) << "no bone sinks through the ground";
  EXPECT_EQ(watched("SwitchedOff"), 0);
  const json at = r.Object("E0/Default/Pelvis")->at("position");
  const double sideways = at[0].get<double>(), ahead = at[2].get<double>() - 20.0;
  EXPECT_GT(watched("Farthest").get<double>(), 3.0) << "the blow sends the body off";
  EXPECT_LT(watched("Farthest").get<double>(), 45.0) << "and keeps it within the level";
  if (c.Sideways != 0) {
    EXPECT_GT(sideways * c.Sideways, 2.0) << "sideways " << sideways;
  }
  if (c.Ahead != 0) {
    EXPECT_GT(ahead * c.Ahead, 2.0) << "ahead " << ahead;
  }
}

INSTANTIATE_TEST_SUITE_P(Swings, StruckBody,
                         ::testing::Values(StrikeCase{"Sideways", "side", false, -1, 0},
                                           StrikeCase{"Downwards", "down", false, 0, 1},
                                           StrikeCase{"Upwards", "up", false, 0, 1},
                                           StrikeCase{"SidewaysInRage", "side", true, -1, 0},
                                           StrikeCase{"DownwardsInRage", "down", true, 0, 1}),
                         [](const ::testing::TestParamInfo<StrikeCase>& tested) {
                           return std::string(tested.param.Name);
                         });

}  // namespace
}  // namespace klonkeroo::test
