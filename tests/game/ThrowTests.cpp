// Throwing levels through headless runs: a release throws the object in the hand 0.2 s later,
// at the point under the finger 100 m into the scene or at a target tapped just before; quick
// releases throw one object each; a release on the bat throws nothing; a throw that meets
// nothing is switched off 2.4 s after it left, one that meets plain scenery drops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Sample {
  double T = 0, X = 0, Y = 0, Z = 0, Fx = 0, Fy = 0, Fz = 0;
  bool Flying = false;
  std::string Tag;
};

struct Thrown {
  std::vector<Sample> Samples;
  double OffAt = -1;  // never switched off within the run
};

// The throws of a run, by the order they left the hand.
std::map<int, Thrown> ThrowsOf(const RunReport& r) {
  std::map<int, Thrown> throws;
  for (const std::string& line : r.LogsStartingWith("thrown ")) {
    const int id = static_cast<int>(SampleValue(line, "id"));
    if (line.find(" off ") != std::string::npos) {
      throws[id].OffAt = SampleValue(line, "t");
      continue;
    }
    Sample s{SampleValue(line, "t"),
             SampleValue(line, "x"),
             SampleValue(line, "y"),
             SampleValue(line, "z"),
             SampleValue(line, "fx"),
             SampleValue(line, "fy"),
             SampleValue(line, "fz"),
             SampleValue(line, "flying") == 1.0,
             ""};
    s.Tag = line.substr(line.find("tag=") + 4);
    throws[id].Samples.push_back(s);
  }
  return throws;
}

double Distance(double ax, double ay, double az, double bx, double by, double bz) {
  return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
}

json Down(double t, double x, double y) {
  return {{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}};
}
json Move(double t, double x, double y) {
  return {{"t", t}, {"pointer", "move"}, {"x", x}, {"y", y}};
}
json Up(double t) {
  return {{"t", t}, {"pointer", "up"}};
}

// A throwing level on a 540 x 960 screen where the rig stands still at the track's start; the
// start tap (down at 0.3, up at 0.4, low on the left) is the level's first release.
RunReport Throwing(json script, bool knifeLevel, double seconds, std::vector<json> extra = {}) {
  LevelParts level;
  level.TrackLength = 300;
  level.Controller = {{"KnifeLevel", knifeLevel}};
  level.PlayerFields = {{"_followSpeed", 0}};
  level.Extra = std::move(extra);
  level.Extra.push_back({{"id", "Watch"},
                         {"name", "Watch"},
                         {"components", json::array({{{"type", "ThrowWatch"}}})}});
  json steps = json::array({Down(0.3, 60, 60), Up(0.4)});
  for (const json& step : script) steps.push_back(step);
  GameRun run;
  run.WriteScene("Throw", LevelScene(level));
  RunReport r = run.Run(
      {"--scene", "Throw", "--seconds", std::to_string(seconds), "--screen", "540x960"}, steps);
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

TEST(Throw, AReleaseWithNoTargetReachesTheFingersPointAfterOneSecondAndFliesOnUntil2_4Seconds) {
  // The finger lets go above the middle of the screen: nothing there to tap, nothing in the way.
  const RunReport r = Throwing(json::array({Down(1.0, 300, 600), Up(1.05)}), true, 4.5);
  const json aim = r.Field("Player", "Player", "_knifeCurrentTargetPos");
  ASSERT_TRUE(aim.is_array()) << r.Report["objects"];
  const auto throws = ThrowsOf(r);
  ASSERT_EQ(throws.size(), 2u) << "the start tap's release and the later one";
  const Thrown& thrown = throws.at(1);
  ASSERT_FALSE(thrown.Samples.empty());
  const double launch = thrown.Samples.front().T;
  EXPECT_NEAR(launch, 1.05 + 0.2, 2.5 * kFrame) << "the throw leaves 0.2 s after the release";
  const Sample* closest = nullptr;
  double best = 1e9;
  for (const Sample& s : thrown.Samples) {
    const double d = Distance(s.X, s.Y, s.Z, aim[0], aim[1], aim[2]);
    if (d < best) best = d, closest = &s;
  }
  ASSERT_NE(closest, nullptr);
  EXPECT_LT(best, 100.0 * kFrame) << "it flies straight through the point 100 m under the finger";
  // From the hand, a little ahead of the camera, the point is just under 100 m away.
  EXPECT_NEAR(closest->T - launch, 1.0, 0.05) << "at 100 m/s";
  EXPECT_TRUE(closest->Flying);
  EXPECT_GE(thrown.Samples.back().T - launch, 2.4 - 2 * kFrame) << "it flies on after the point";
  EXPECT_TRUE(thrown.Samples.back().Flying);
  ASSERT_GE(thrown.OffAt, 0) << "switched off in the air";
  EXPECT_NEAR(thrown.OffAt - launch, 2.4, 2.5 * kFrame);
}

struct TapCase {
  const char* Name;
  double TapBeforeRelease;
  bool AtTheTarget;
};

class TapBefore : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapBefore, TheThrowGoesToATargetTappedLessThan0_3SecondsBeforeItLeaves) {
  const TapCase& c = GetParam();
  // A coin straight ahead at the camera's height; the finger presses on it, slides away to the
  // upper left and lets go there.
  const json coin = {{"id", "Coin"}, {"prefab", "Coin"}, {"position", {0, 1.6, 20}}};
  const double release = 1.0 + c.TapBeforeRelease;
  const RunReport r =
      Throwing(json::array({Down(1.0, 270, 480), Move(release - 0.02, 60, 900), Up(release)}), true,
               2.0, {coin});
  const auto throws = ThrowsOf(r);
  ASSERT_EQ(throws.size(), 2u);
  const Sample& first = throws.at(1).Samples.front();
  const json aim = r.Field("Player", "Player", "_knifeCurrentTargetPos");
  const double toCoin = Distance(0, 1.6, 20, first.X, first.Y, first.Z);
  const double toFinger = Distance(aim[0], aim[1], aim[2], first.X, first.Y, first.Z);
  // The direction it faces, against the directions to the coin and to the finger's point.
  const double coinDot =
      (first.Fx * (0 - first.X) + first.Fy * (1.6 - first.Y) + first.Fz * (20 - first.Z)) / toCoin;
  const double fingerDot =
      (first.Fx * (aim[0].get<double>() - first.X) + first.Fy * (aim[1].get<double>() - first.Y) +
       first.Fz * (aim[2].get<double>() - first.Z)) /
      toFinger;
  if (c.AtTheTarget) {
    EXPECT_GT(coinDot, 0.9999) << "flies at the coin";
    EXPECT_LT(fingerDot, 0.99);
  } else {
    EXPECT_GT(fingerDot, 0.9999) << "flies at the finger's point";
    EXPECT_LT(coinDot, 0.99);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapBefore,
    ::testing::Values(TapCase{"TappedJustBeforeTheRelease", 0.05, true},  // 0.25 s before the throw
                      TapCase{"TappedTooLongBefore", 0.15, false}),       // 0.35 s
    [](const ::testing::TestParamInfo<TapCase>& tested) { return std::string(tested.param.Name); });

TEST(Throw, QuickReleasesThrowOneObjectEachAndAFreshOneIsInTheHandAfterwards) {
  const RunReport r = Throwing(json::array({Down(1.0, 300, 600), Up(1.03), Down(1.06, 260, 620),
                                            Up(1.09), Down(1.12, 280, 640), Up(1.15)}),
                               true, 1.8);
  const auto throws = ThrowsOf(r);
  ASSERT_EQ(throws.size(), 4u) << "the start tap's release and three quick ones";
  double previous = 0;
  for (int id = 1; id <= 3; ++id) {
    const Sample& first = throws.at(id).Samples.front();
    EXPECT_GT(first.T, previous) << "each leaves on its own";
    previous = first.T;
    EXPECT_TRUE(throws.at(id).Samples.back().Flying) << id;
  }
  EXPECT_NEAR(previous, 1.15 + 0.2, 2.5 * kFrame);
  EXPECT_FALSE(r.Field("Player", "Player", "_knifeInHand").is_null())
      << "a fresh one grew in the hand";
}

struct WeaponCase {
  const char* Name;
  bool KnifeLevel;
  std::size_t Throws;
};

class ReleaseOn : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(ReleaseOn, ABatLevelThrowsNothing) {
  const WeaponCase& c = GetParam();
  const RunReport r = Throwing(json::array({Down(1.0, 300, 600), Up(1.05)}), c.KnifeLevel, 1.6);
  EXPECT_EQ(ThrowsOf(r).size(), c.Throws);
  EXPECT_EQ(r.Field("Player", "Player", "Weapon"), c.KnifeLevel ? "Throwable" : "Bat");
  const json aim = r.Field("Player", "Player", "_knifeCurrentTargetPos");
  ASSERT_TRUE(aim.is_array());
  EXPECT_EQ(aim[2].get<double>() > 50.0, c.KnifeLevel)
      << "a release aims only with a throwable in hand";
}

INSTANTIATE_TEST_SUITE_P(Levels, ReleaseOn,
                         ::testing::Values(WeaponCase{"Bat", false, 0},
                                           WeaponCase{"Throwing", true, 2}),
                         [](const ::testing::TestParamInfo<WeaponCase>& tested) {
                           return std::string(tested.param.Name);
                         });

TEST(Throw, AThrowThatMeetsPlainSceneryDropsShrinksAndIsSwitchedOff) {
  // A wall across the track 30 m ahead, on a floor; the throw at the middle of the screen meets
  // the wall and drops to the floor.
  const json floor = {
      {"id", "Floor"},
      {"name", "Floor"},
      {"position", {0, -0.5, 20}},
      {"components",
       json::array({{{"type", "BoxCollider"}, {"fields", {{"Size", {40, 1, 60}}}}}})}};
  const json wall = {
      {"id", "Wall"},
      {"name", "Wall"},
      {"position", {0, 2, 30}},
      {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"Size", {40, 6, 1}}}}}})}};
  const RunReport r =
      Throwing(json::array({Down(1.0, 270, 480), Up(1.05)}), true, 6.5, {wall, floor});
  const auto throws = ThrowsOf(r);
  ASSERT_EQ(throws.size(), 2u);
  const Thrown& thrown = throws.at(1);
  const auto hit = std::find_if(thrown.Samples.begin(), thrown.Samples.end(),
                                [](const Sample& s) { return !s.Flying; });
  ASSERT_NE(hit, thrown.Samples.end()) << "it stopped flying";
  EXPECT_LT(hit->Z, 30.0) << "at the wall";
  EXPECT_GT(hit->Z, 28.0);
  const auto lying = std::find_if(thrown.Samples.begin(), thrown.Samples.end(),
                                  [&](const Sample& s) { return s.T > hit->T + 2.5; });
  ASSERT_NE(lying, thrown.Samples.end());
  EXPECT_LT(lying->Y, 0.5) << "it fell to the floor";
  EXPECT_GT(lying->Y, -0.1);
  ASSERT_GE(thrown.OffAt, 0);
  EXPECT_NEAR(thrown.OffAt - hit->T, 3.7, 3 * kFrame) << "it lies a while and is switched off";
}

TEST(Throw, AKnifeThrownAtATappedEnemyKillsItAndFallsWithIt) {
  // An enemy stands 12 m ahead on a floor and walks up; the finger presses on its chest, slides
  // off and lets go.
  const json floor = {
      {"id", "Floor"},
      {"name", "Floor"},
      {"position", {0, -0.5, 20}},
      {"components",
       json::array({{{"type", "BoxCollider"}, {"fields", {{"Size", {40, 1, 60}}}}}})}};
  const json enemy = {{"id", "Enemy"},
                      {"name", "Enemy"},
                      {"prefab", "Enemy"},
                      {"position", {0, 0, 12}},
                      {"euler", {0, 180, 0}}};
  const RunReport r = Throwing(json::array({Down(1.0, 270, 465), Move(1.02, 60, 900), Up(1.05)}),
                               true, 2.5, {floor, enemy});
  EXPECT_EQ(r.Field("Enemy", "Enemy", "IsAlive"), false)
      << r.LogsStartingWith("Посылаем").size() << " taps on enemies";
  const auto throws = ThrowsOf(r);
  ASSERT_EQ(throws.size(), 2u);
  const Thrown& thrown = throws.at(1);
  ASSERT_FALSE(thrown.Samples.empty());
  const auto hit = std::find_if(thrown.Samples.begin(), thrown.Samples.end(),
                                [](const Sample& s) { return !s.Flying; });
  ASSERT_NE(hit, thrown.Samples.end()) << "the enemy stopped it";
  EXPECT_EQ(hit->Tag, "Untagged") << "a spent knife harms nothing more";
  // The enemy walks up to the player meanwhile: it was met short of where it stood.
  EXPECT_LT(hit->Z, 12.0);
  EXPECT_GT(hit->Z, 3.0);
  EXPECT_LT(thrown.Samples.back().Y, hit->Y - 0.5) << "it falls";
}

struct PoseCase {
  const char* Name;
  bool KnifeLevel;
  double Seconds;
  const char* State;
};

class HandsAt : public ::testing::TestWithParam<PoseCase> {};

TEST_P(HandsAt, HoldTheThrowablePoseAndThrowOnARelease) {
  const PoseCase& c = GetParam();
  const RunReport r =
      Throwing(json::array({Down(1.0, 300, 600), Up(1.05)}), c.KnifeLevel, c.Seconds);
  EXPECT_EQ(r.Field("Player/Play Camera/Hands Origin/Hands Pivot/Grip", "Animator", "CurrentState"),
            c.State);
}

INSTANTIATE_TEST_SUITE_P(Poses, HandsAt,
                         ::testing::Values(PoseCase{"JustAfterARelease", true, 1.15, "Ball Throw"},
                                           PoseCase{"LongAfter", true, 2.0, "Ball Pose"},
                                           PoseCase{"OnABatLevel", false, 2.0, ""}),
                         [](const ::testing::TestParamInfo<PoseCase>& tested) {
                           return std::string(tested.param.Name);
                         });

}  // namespace
}  // namespace klonkeroo::test
