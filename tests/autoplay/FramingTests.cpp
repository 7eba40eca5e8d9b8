// Where the fight stands in front of the player: far enough back that the whole enemy is in the
// middle of the view with the bat clear of its face, yet within a swing's reach; and where the
// camera ends up when an enemy gets to the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyState.h"
#include "tests/autoplay/AutoplayRun.h"
#include "tests/autoplay/ReachWatch.h"
#include "tests/autoplay/StandOffWatch.h"
#include "tests/game/DeafStartPanel.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

// The bot's blows land within a swing's reach; bodies sent flying fell others much further off.
constexpr double kStruckWithin = 4.0;
constexpr double kNearestStand = 2.5;
constexpr double kFarthestStand = 3.0;

TEST(Framing, WalkersStopTwoAndAHalfToThreeMetresAheadInTheMiddleOfTheView) {
  RegisterStandOffWatch();
  test::TempDirectory data;
  // The backyards: six walkers, each met on its own while the ride rolls on slowly.
  const RunReport r = PlayLevels(data.Path(), 1, 1, {"--scene", "Backyard"}, {"StandOffWatch"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  ASSERT_EQ(Outcomes(r, "won").size(), 1u) << r.Events("autoplay").size() << " outcomes";
  const auto watched = [&](const char* field) {
    return r.Field("StandOffWatch", "StandOffWatch", field);
  };
  ASSERT_GE(watched("Stands").get<int>(), 3) << "walkers that stopped in front of the player";
  EXPECT_GE(watched("Nearest").get<double>(), 2.5);
  EXPECT_LE(watched("Farthest").get<double>(), 3.0);
  EXPECT_LE(watched("WidestBearing").get<double>(), 12.0) << "degrees off the middle of the view";
}

TEST(Framing, EachKindThatStandsBeforeThePlayerIsStruckDownFromTheStandOff) {
  RegisterReachWatch();
  struct Case {
    std::string Scene;
    EnemyState Kind;
    bool RideStops;  // the ride comes to a stand in front of it (the others come on to it)
  };
  const std::vector<Case> cases{
      {"Tutorial", EnemyState::Mannequin, false},       // dummies on the road, struck as it stops
      {"Backyard", EnemyState::Default, true},          // walkers that stop short
      {"Backyard", EnemyState::Bat, true},              // bat swingers that strike from there
      {"Backyard", EnemyState::Shield, true},           // shield bearers, two swings each
      {"Dojo", EnemyState::Ninja, false},               // ninjas dashing in from the side
      {"Colosseum", EnemyState::ShieldArena, false},    // armoured fighters walking up in the arena
      {"Armoury", EnemyState::RocketWithShield, true},  // armoured rocket shooters, three blows
  };
  std::string played;
  RunReport r;
  for (const Case& c : cases) {
    if (c.Scene != played) {
      test::TempDirectory data;
      r = PlayLevels(data.Path(), 1, 1, {"--scene", c.Scene, "--seconds", "120"}, {"ReachWatch"});
      played = c.Scene;
      ASSERT_EQ(r.Code, 0) << r.Err;
      EXPECT_EQ(Outcomes(r, "won").size(), 1u) << c.Scene;
    }
    const auto ofKind = [&](const char* type) {
      std::vector<double> distances;
      for (const json& e : r.Events(type)) {
        if (e["state"] != static_cast<int>(c.Kind)) continue;
        const double d = e["distance"].get<double>();
        if (d < kStruckWithin) distances.push_back(d);
      }
      return distances;
    };
    const std::vector<double> struck = ofKind("felled");
    EXPECT_FALSE(struck.empty()) << c.Scene << ": none of the kind struck down by a swing";
    for (const double d : struck) {
      EXPECT_GE(d, kNearestStand) << c.Scene << ": struck down this close";
      EXPECT_LE(d, kFarthestStand) << c.Scene << ": struck down this far off";
    }
    if (!c.RideStops) continue;
    const std::vector<double> stops = ofKind("rideStop");
    EXPECT_FALSE(stops.empty()) << c.Scene << ": the ride never stopped in front of one";
    for (const double d : stops) {
      EXPECT_GE(d, kNearestStand) << c.Scene << ": the ride stopped this close";
      EXPECT_LE(d, kFarthestStand) << c.Scene << ": the ride stopped this far off";
    }
  }
}

TEST(Framing, AnEnemyThatReachesThePlayerLeavesTheCameraClearOfItsHead) {
  RegisterReachWatch();
  RegisterDeafStartPanel();
  test::TempDirectory data;
  // A bat that lands nothing: the first walker of the backyards steps in and knocks the player
  // down. The start screen is deaf for a moment, since the first five seconds of a run the
  // player cannot be knocked down.
  const RunReport r = PlayLevels(data.Path(), 1, 1, {"--scene", "Backyard", "--seconds", "16"},
                                 {"BluntReachWatch", "DeafStartPanel"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  ASSERT_FALSE(Outcomes(r, "lost").empty()) << "the player was not knocked down";
  const std::vector<json> defeats = r.Events("defeatClearance");
  ASSERT_FALSE(defeats.empty()) << "no enemy was near the camera at the defeat";
  for (const json& e : defeats) {
    EXPECT_LT(e["nearest"].get<double>(), 1.5) << "the defeat came from up close";
    EXPECT_GE(e["last"].get<double>(), 2.0) << "metres from the camera to the nearest head";
  }
}

}  // namespace
}  // namespace klonkeroo::test
