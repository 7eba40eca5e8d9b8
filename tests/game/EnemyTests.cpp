// Enemies of the game's own prefab in headless levels: walking up to the attack distance, the
// ninja's dashes, the jump in, late scheduled walks, the bat enemy's kill, the bat-speed test,
// the blows each kind takes, death and the revive's forced blow.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// The id doubles as the object's name, so reports can be queried by it. The fields override those
// of the prefab's Enemy component; a test that must set another component's fields appends a
// further entry to the overrides.
json EnemyPrefab(const std::string& id, const std::string& prefab, json position, json fields) {
  return {{"id", id},
          {"name", id},
          {"prefab", prefab},
          {"position", position},
          {"overrides", json::array({{{"fields", {{"Enemy", fields}}}}})}};
}

// The box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the enemies stand. It
// spans x from -40 to 40 and z from -100 to 100, which covers the positions used in these tests.
json Ground() {
  json box = {{"type", "BoxCollider"}, {"fields", {{"Size", {80, 1, 200}}}}};
  return {{"id", "Ground"},
          {"name", "Ground"},
          {"position", {0, -0.5, 0}},
          {"components", json::array({box})}};
}

// One logged line about the sampled enemy. T is the time that the tests compare with the times of
// their scripted steps, and Count is the number of dashes left.
struct EnemySample {
  double T, X, Z, Yaw, Koef;
  bool Walk, Alive, Jump;
  int Count;
};

// Keeps the order of the log, so the back of the result is the last known state. Flags are logged
// as numbers and count as set only when they equal 1. The result is empty when nothing was logged,
// so tests check that before using back().
std::vector<EnemySample> EnemySamples(const RunReport& r) {
  std::vector<EnemySample> samples;
  for (const std::string& line : r.LogsStartingWith("enemy ")) {
    samples.push_back({SampleValue(line, "t"), SampleValue(line, "x"), SampleValue(line, "z"),
                       SampleValue(line, "yaw"), SampleValue(line, "koef"),
                       SampleValue(line, "walk") == 1, SampleValue(line, "alive") == 1,
                       SampleValue(line, "jump") == 1,
                       static_cast<int>(SampleValue(line, "count"))});
  }
  return samples;
}

// The level is taken by value: the ground and track settings go into a copy, so a caller can
// change its own level and play it again without adding a second ground. A non-zero exit code or
// any error event fails the test, yet the report is still returned.
RunReport Play(LevelParts level, double seconds, const json& script = json()) {
  level.TrackLength = 200;
  level.FinishAt = 250;
  // Samples follow enemy 0, so the tests put the enemy they watch first in the list.
  level.SampleEnemy = 0;
  level.Extra.push_back(Ground());
  GameRun run;
  run.WriteScene("Enemies", LevelScene(level));
  RunReport r = run.Run({"--scene", "Enemies", "--seconds", std::to_string(seconds)}, script);
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

bool Sounded(const RunReport& r, const std::string& name) {
  for (const json& s : r.Events("sound")) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "cheers_" accepts any sound whose name begins that way.
    if (s["name"].get<std::string>().rfind(name, 0) == 0) return true;
  }
  return false;
}

TEST(Enemies, AWalkerStopsWhereItsSquaredAttackDistanceSays) {
  // The field holds the square of the distance: 9 means stopping just inside 3, and 16 just inside
  // 4.
  for (const double squared : {9.0, 16.0}) {
    LevelParts level;
    level.Enemies = {EnemyPrefab("E0", "Enemy", {0, 0, 11},
                                 {{"_idleAttackDistance", squared}, {"_runSpeed", 2.5}})};
    const RunReport r = Play(level, 6);
    const std::vector<EnemySample> s = EnemySamples(r);
    ASSERT_FALSE(s.empty());
    EXPECT_FALSE(s.back().Walk) << "stopped";
    // The distance is measured from the origin, where the player stands. At speed 2.5 one frame of
    // 1/60 s covers about 0.042, so a stop in the first frame inside the limit stays within the
    // 0.1 allowed below.
    const double distance = std::hypot(s.back().X, s.back().Z);
    EXPECT_LT(distance, std::sqrt(squared)) << squared;
    EXPECT_GT(distance, std::sqrt(squared) - 0.1) << squared;
    EXPECT_EQ(r.Field("E0/Default", "Animator", "enabled"), true);
  }
}

TEST(Enemies, ANinjaDashesFiveTimesAlternatelyThenRunsStraight) {
  // The run with 0 dashes is the control: the count must stay at 0 and the speed factor at 1
  // throughout.
  for (const int dashes : {5, 0}) {
    LevelParts level;
    level.Enemies = {EnemyPrefab(
        "E0", "EnemyNinja", {0, 0, 11},
        {{"_runSpeed", 0.5}, {"_ninjaDirectionCount", dashes}, {"_idleAttackDistance", 1}})};
    const std::vector<EnemySample> s = EnemySamples(Play(level, 3.5));
    ASSERT_FALSE(s.empty());
    // Runs of samples with the same count collapse into one entry, together with the yaw of the
    // first sample of each run. Samples taken while not walking are left out, as their yaw says
    // nothing about a dash.
    std::vector<int> counts;
    std::vector<double> yaws;
    for (const EnemySample& sample : s) {
      if (!sample.Walk) continue;
      if (counts.empty() || counts.back() != sample.Count) {
        counts.push_back(sample.Count);
        yaws.push_back(sample.Yaw);
      }
    }
    if (dashes == 0) {
      EXPECT_EQ(counts, std::vector<int>{0});
      for (const EnemySample& sample : s) EXPECT_DOUBLE_EQ(sample.Koef, 1.0);
      continue;
    }
    // The first walking frame shows the count before its first dash.
    ASSERT_EQ(counts, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // Dropping the first entry of both lists keeps them in step and leaves five yaws, one for each
    // dash.
    counts.erase(counts.begin());
    yaws.erase(yaws.begin());
    // Facing the player is a yaw of about 180; the dashes go 40 degrees off it, left then right.
    for (std::size_t i = 0; i < yaws.size(); ++i) {
      // A dash to the left gives a yaw near 140, so off is about -40, and one to the right gives
      // near 220. Even indexes must therefore be negative and odd ones positive.
      const double off = yaws[i] - 180.0;
      EXPECT_NEAR(std::fabs(off), 40.0, 5.0) << "dash " << i;
      EXPECT_EQ(off < 0, i % 2 == 0) << "dash " << i;
    }
    EXPECT_DOUBLE_EQ(s.back().Koef, 1.0) << "straight and at normal speed after the dashes";
  }
}

TEST(Enemies, AJumpRunsToItsEndEvenWhenTheEnemyDiesOnTheWay) {
  LevelParts level;
  json ninja = EnemyPrefab(
      "E0", "EnemyNinja", {3, 0, 10},
      {{"_isJumpingAppearing", true}, {"_jumpPoint", {{"ref", "JumpTarget"}}}, {"_jumpTime", 1.0}});
  level.Enemies = {ninja};
  level.Extra.push_back({{"id", "JumpTarget"}, {"name", "JumpTarget"}, {"position", {0, 0, 8}}});
  // The blow lands half a second in, while the jump of one second is still under way.
  level.Steps = {"0.5 blow 0"};
  const std::vector<EnemySample> s = EnemySamples(Play(level, 2.5));
  ASSERT_FALSE(s.empty());
  bool flew = false;
  // A single sample that is both jumping and dead is enough to show that death did not cut the
  // jump short; the end position below shows that it was also completed.
  for (const EnemySample& sample : s) flew = flew || (sample.Jump && !sample.Alive);
  EXPECT_TRUE(flew) << "still jumping after its death";
  EXPECT_NEAR(s.back().X, 0.0, 0.05);
  EXPECT_NEAR(s.back().Z, 8.0, 0.05);
  EXPECT_TRUE(s.back().Walk) << "flagged as walking at the end of the jump";
  EXPECT_FALSE(s.back().Alive);
}

TEST(Enemies, ALateScheduledWalkOnADeadEnemyMovesNothing) {
  LevelParts level;
  level.Enemies = {EnemyPrefab("E0", "Enemy", {0, 0, 40}, json::object())};
  // The blow kills the enemy first; the walk is then invoked by name, as a call scheduled before
  // the death would arrive.
  level.Steps = {"0.3 blow 0", "0.5 invoke 0 StartMoveToPlayer"};
  const std::vector<EnemySample> s = EnemySamples(Play(level, 1.5));
  ASSERT_FALSE(s.empty());
  // The walk flag is set even on a dead enemy, so the flag alone proves nothing. The unchanged z
  // of 40 shows that no step followed.
  EXPECT_TRUE(s.back().Walk);
  EXPECT_FALSE(s.back().Alive);
  EXPECT_NEAR(s.back().Z, 40.0, 1e-3);
}

TEST(Enemies, ABatEnemyDefeatsThePlayerUnlessKilledInTime) {
  LevelParts level;
  // It starts walking at once and reaches the player well after the five safe seconds of a start.
  level.Enemies = {
      EnemyPrefab("E0", "EnemyBat", {0, 0, 11}, {{"_runSpeed", 1.0}, {"_idleAttackDistance", 9}})};
  // The first run only measures when the enemy stops. At speed 1 it covers the 8 from z = 11 to
  // distance 3 in about 8 s, inside the window of 5 to 9 checked below.
  const RunReport unopposed = Play(level, 11);
  const std::vector<EnemySample> s = EnemySamples(unopposed);
  double stopped = -1;
  // Looks for the change from walking to standing. If there is none, stopped stays at -1 and the
  // assertion after the loop ends the test.
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1].Walk && !s[i].Walk) stopped = s[i].T;
  }
  ASSERT_GT(stopped, 5.0);
  ASSERT_LT(stopped, 9.0);
  EXPECT_TRUE(Sounded(unopposed, "player_die"));
  EXPECT_EQ(unopposed.Field("Player", "Player", "_isAlive"), false);
  EXPECT_EQ(unopposed.LogsStartingWith("E0 kill player"),
            std::vector<std::string>{"E0 kill player"});

  // The same level is played again with a blow one second after the measured stop. This relies on
  // both runs going alike up to that moment, and on the strike landing later than that second.
  level.Steps = {std::to_string(stopped + 1.0) + " blow 0"};
  const RunReport killed = Play(level, 11);
  EXPECT_FALSE(Sounded(killed, "player_die"));
  EXPECT_EQ(killed.Field("Player", "Player", "_isAlive"), true);
}

TEST(Enemies, ABatEnemyWhoseStrikeFallsInTheSafeSecondsSwingsAgain) {
  LevelParts level;
  // It reaches the player and swings within the five safe seconds of a start (as after a
  // revive): that swing does nothing, and the enemy steps up and swings once more.
  level.Enemies = {
      EnemyPrefab("E0", "EnemyBat", {0, 0, 11}, {{"_runSpeed", 4.0}, {"_idleAttackDistance", 9}})};
  // At speed 4 the same 8 takes about 2 s, so the first swing falls well inside the safe seconds.
  // The log line appears once per swing, hence two lines before the single defeat.
  const RunReport r = Play(level, 10);
  EXPECT_EQ(r.LogsStartingWith("E0 kill player"),
            (std::vector<std::string>{"E0 kill player", "E0 kill player"}));
  EXPECT_TRUE(Sounded(r, "player_die"));
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), false)
      << "an enemy left standing after a swing the player lived through";
}

TEST(Enemies, ARestingBatStrikesNothingAndAMovingOneKills) {
  LevelParts level;
  level.Enemies = {EnemyPrefab("E0", "Enemy", {0, 0, 40}, json::object())};
  // The first bat blow comes before the pointer is touched, with the bat at rest. The second
  // follows 0.02 s after the drag from x = 540 to 900, while the hands are still moving.
  level.Steps = {"0.3 batblow 0", "0.62 batblow 0"};
  const json script = json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                                   {{"t", 0.6}, {"pointer", "move"}, {"x", 900}, {"y", 680}}});
  const RunReport r = Play(level, 1.0, script);
  // The logged word tells whether the blow was accepted: the resting bat is refused and the moving
  // one is taken.
  EXPECT_EQ(r.LogsStartingWith("blow "), (std::vector<std::string>{"blow 0 false", "blow 0 true"}));
  int hits = 0;
  for (const json& sound : r.Events("sound"))
    hits += sound["name"].get<std::string>().rfind("bat_hit_enemy_", 0) == 0;
  EXPECT_EQ(hits, 1) << "a refused blow plays no sound";
}

TEST(Enemies, AReviveKeepsBrakingForTheEnemiesStillInFrontAndEndsTheCauseOfTheOneItKills) {
  LevelParts level;
  // Two enemies side by side that stand still, each one a full stop for the ride.
  const json still = {{"SlowDownKoef", 0.0}, {"_runSpeed", 0.0}};
  level.Enemies = {EnemyPrefab("E0", "Enemy", {-0.5, 0, 12}, still),
                   EnemyPrefab("E1", "Enemy", {0.5, 0, 12.5}, still)};
  level.Steps = {"0.2 start", "4 defeat", "4.5 revive"};
  const RunReport r = Play(level, 8);
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false) << "the revive's forced blow";
  EXPECT_EQ(r.Field("E1", "Enemy", "IsAlive"), true);
  // Each standing enemy counts as one cause of braking. The kill must take away the cause of E0
  // and leave that of E1, so the count is 1 and not 0 or 2.
  EXPECT_EQ(r.Field("Player", "Player", "_currentSlowDownObjectCount"), 1);
  EXPECT_LT(r.Object("Player")->at("position")[2].get<double>(), 11.5)
      << "the ride went on through the enemy left in front of it";
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

TEST(Enemies, AStruckFlyerArcsToItsTargetAndKillsItsVictims) {
  LevelParts level;
  json flyer = EnemyPrefab("Flyer", "Enemy", {0, 0, 30}, {{"IsFlyingSomewhere", true}});
  // EnemyPrefab fills only the Enemy fields, so the flight settings go into an override entry of
  // their own. The references name scene ids, which the victims and the target point below
  // provide.
  flyer["overrides"].push_back(
      {{"fields",
        {{"FlyingSettings",
          {{"_targetPoint", {{"ref", "FlightTarget"}}},
           {"_targetFlyTime", 1.0},
           {"_targetFlyHeight", 3.0},
           {"_whomIllKill", json::array({{{"ref", "Victim1"}}, {{"ref", "Victim2"}}})}}}}}});
  // The flyer comes first because the scripted blow addresses enemy 0. Both victims stand one unit
  // behind the flight's target, on either side of it.
  level.Enemies = {flyer, EnemyPrefab("Victim1", "Enemy", {-1, 0, 45}, {{"State", "Target"}}),
                   EnemyPrefab("Victim2", "Enemy", {1, 0, 45}, {{"State", "Target"}})};
  level.Extra.push_back(
      {{"id", "FlightTarget"}, {"name", "FlightTarget"}, {"position", {0, 1, 44}}});
  // An upward drag: the hands climb towards their new aim while the blow lands.
  const json script = json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                                   {{"t", 0.6}, {"pointer", "move"}, {"x", 540}, {"y", 900}}});
  level.Steps = {"0.62 blow 0"};
  // The blow asks for slow motion, which the flight goes through as well.
  const RunReport r = Play(level, 6.0, script);
  // The log line says that the swipe was read as vertical and its sign is being checked. The drag
  // goes from y = 680 to 900 at a constant x, so no other reading fits.
  EXPECT_EQ(r.LogsStartingWith("Свайп вертикальный"),
            std::vector<std::string>{"Свайп вертикальный, проверяем знак свайпа"});
  EXPECT_EQ(r.Field("Flyer", "FlyingSettings", "_isRicoFlying"), false);
  EXPECT_EQ(r.Field("Victim1", "Enemy", "IsAlive"), false);
  EXPECT_EQ(r.Field("Victim2", "Enemy", "IsAlive"), false);
  // One blow accounts for three deaths, the flyer and its two victims, and the target number has
  // moved past all of them.
  EXPECT_EQ(r.Field("Level", "GameController", "CurrentEnemyNumber"), 3);
  EXPECT_TRUE(Sounded(r, "cheers_")) << "the crowd cheers a staged hit";
  EXPECT_EQ(r.LogsStartingWith("Death: ").size(), 3u);
  const json body = r.Object("Flyer/Default/Pelvis")->at("position");
  EXPECT_NEAR(body[2].get<double>(), 44.0, 3.0) << "landed by its target (and tumbled a little)";
  EXPECT_EQ(r.Field("Flyer", "FlyingSettings", "_isBodyFlying"), false);
}

TEST(Enemies, DeathLeavesARagdollAndMovesTheTargetOn) {
  LevelParts level;
  level.Enemies = {EnemyPrefab("E0", "Enemy", {0, 0, 40}, json::object()),
                   EnemyPrefab("E1", "Enemy", {2, 0, 40}, json::object())};
  level.Steps = {"0.3 blow 0"};
  const RunReport r = Play(level, 1.5);
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false);
  EXPECT_EQ(r.Object("E0")->at("tag"), "Untagged");
  // Death hands the bones to physics: the pelvis is no longer kinematic, its collider works, and
  // the animator is off so that it cannot pose the bones against the simulation.
  EXPECT_EQ(r.Field("E0/Default/Pelvis", "Rigidbody", "IsKinematic"), false) << "a ragdoll now";
  EXPECT_EQ(r.Field("E0/Default/Pelvis", "BoxCollider", "enabled"), true);
  EXPECT_EQ(r.Field("E0/Default", "Animator", "enabled"), false);
  EXPECT_LT(r.Object("E0/Default/Pelvis")->at("position")[1].get<double>(), 0.6) << "it fell";
  // Numbers start at 0, so after one death the current enemy is E1. The player's target must
  // follow it, and the report shows that reference as an object path.
  EXPECT_EQ(r.Field("Level", "GameController", "CurrentEnemyNumber"), 1);
  EXPECT_EQ(r.Field("Player", "Player", "_currentTarget"), "E1/Shot Point");
  EXPECT_EQ(r.LogsStartingWith("Spawn fx hit in bat point").size(), 1u);
}

// Blows and AliveAfter must have the same length, since the test reads AliveAfter by the index of
// the blow.
struct BlowsCase {
  const char* Name;
  const char* Prefab;
  const char* State;
  std::vector<std::string> Blows;  // driver operations on enemy 0
  std::vector<bool> AliveAfter;    // after each blow
};

class Blows : public ::testing::TestWithParam<BlowsCase> {};

TEST_P(Blows, EachKindTakesItsNumberOfBlows) {
  const BlowsCase& c = GetParam();
  LevelParts level;
  level.Enemies = {EnemyPrefab("E0", c.Prefab, {0, 0, 60}, {{"State", c.State}})};
  double t = 0.3;
  std::vector<double> times;
  for (const std::string& blow : c.Blows) {
    // Blows come 0.2 s apart, beginning at 0.3. The one at 0.3 is judged by samples between 0.35
    // and 0.45, after it has taken effect and before the next one at 0.5.
    level.Steps.push_back(std::to_string(t) + " " + blow + " 0");
    times.push_back(t);
    t += 0.2;
  }
  // After the loop t is already 0.2 past the last blow, so the run lasts 0.4 s beyond it and the
  // last window is fully sampled.
  const RunReport r = Play(level, t + 0.2);
  const std::vector<EnemySample> s = EnemySamples(r);
  for (std::size_t i = 0; i < times.size(); ++i) {
    bool alive = true;
    for (const EnemySample& sample : s) {
      if (sample.T > times[i] + 0.05 && sample.T < times[i] + 0.15) alive = sample.Alive;
    }
    EXPECT_EQ(alive, c.AliveAfter[i]) << "after blow " << i + 1;
  }
}

// A forced blow is no plain kill. It ends a Shield that would take two ordinary blows, but costs a
// ShieldBarrel one piece, so three are still needed, and takes one life from the giant.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Blows,
    ::testing::Values(
        BlowsCase{"DefaultDiesAtOnce", "Enemy", "Default", {"blow"}, {false}},
        BlowsCase{"TargetDiesAtOnce", "Enemy", "Target", {"blow"}, {false}},
        BlowsCase{"BatDiesAtOnce", "EnemyBat", "Bat", {"blow"}, {false}},
        BlowsCase{"MannequinDiesAtOnce", "EnemyMannequin", "Mannequin", {"blow"}, {false}},
        BlowsCase{"ShieldTakesTwo", "EnemyShield", "Shield", {"blow", "blow"}, {true, false}},
        BlowsCase{
            "ShieldArenaTakesTwo", "EnemyShield", "ShieldArena", {"blow", "blow"}, {true, false}},
        BlowsCase{"ShieldBarrelTakesThree",
                  "EnemyShield",
                  "ShieldBarrel",
                  {"blow", "blow", "blow"},
                  {true, true, false}},
        BlowsCase{"RocketWithShieldTakesThree",
                  "EnemyShield",
                  "RocketWithShield",
                  {"blow", "blow", "blow"},
                  {true, true, false}},
        BlowsCase{"GiantTakesFive",
                  "EnemyGiant",
                  "GiantBossThrowingEnemies",
                  {"blow", "blow", "blow", "blow", "blow"},
                  {true, true, true, true, false}},
        BlowsCase{"AForcedKillEndsAShieldAtOnce", "EnemyShield", "Shield", {"forced"}, {false}},
        BlowsCase{"AForcedKillCostsAShieldBarrelOnePiece",
                  "EnemyShield",
                  "ShieldBarrel",
                  {"forced", "forced", "forced"},
                  {true, true, false}},
        BlowsCase{"AForcedKillCostsTheGiantOneLife",
                  "EnemyGiant",
                  "GiantBossThrowingEnemies",
                  {"forced"},
                  {true}}),
    [](const ::testing::TestParamInfo<BlowsCase>& tested) {
      // The name becomes part of the test's name, so it must be unique among the cases and hold
      // only letters, digits and underscores.
      return std::string(tested.param.Name);
    });

TEST(Enemies, AShieldBreaksItsArmourAndHelmetOnTheFirstBlow) {
  LevelParts level;
  level.Enemies = {EnemyPrefab("E0", "EnemyShield", {0, 0, 60}, json::object())};
  level.Steps = {"0.3 blow 0"};
  const RunReport r = Play(level, 1.0);
  EXPECT_FALSE(r.ActiveInHierarchy("E0/Default/Pelvis/Spine/Chest/Armour"));
  EXPECT_FALSE(r.ActiveInHierarchy("E0/Default/Pelvis/Spine/Chest/Neck/Head/Helmet"));
  EXPECT_TRUE(r.ActiveInHierarchy("E0/Default/Pelvis/Spine/Chest/Armour Pieces"));
  for (int i = 1; i <= 6; ++i) {
    const std::string piece = "Armour Piece " + std::to_string(i);
    // The pieces are looked up by bare name, while the parts still on the body need their full
    // path. Finding them this way shows that they have left the enemy's hierarchy.
    EXPECT_NE(r.Object(piece), nullptr) << piece << " flew off on its own";
  }
  for (int i = 1; i <= 4; ++i) EXPECT_NE(r.Object("Helmet Piece " + std::to_string(i)), nullptr);
  // A shield health of 0 with the enemy alive is the unprotected state, in which the next ordinary
  // blow kills.
  EXPECT_EQ(r.Field("E0", "Enemy", "_shieldHealth"), 0);
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), true);
}

TEST(Enemies, AReviveGivesTheCurrentEnemyAForcedBlow) {
  for (const auto& [prefab, kills] :
       std::vector<std::pair<std::string, bool>>{{"Enemy", true}, {"EnemyShield", false}}) {
    LevelParts level;
    level.Enemies = {EnemyPrefab("E0", "Enemy", {-2, 0, 60}, json::object()),
                     EnemyPrefab("E1", "Enemy", {0, 0, 60}, json::object()),
                     EnemyPrefab("E2", prefab, {2, 0, 60},
                                 {{"State", prefab == "Enemy" ? "Default" : "ShieldBarrel"}}),
                     EnemyPrefab("E3", "Enemy", {4, 0, 60}, json::object())};
    // Two blows kill E0 and E1, which makes E2 the current enemy when the revive comes. A plain
    // enemy dies from it and the number moves to 3; the ShieldBarrel one survives and it stays at
    // 2.
    level.Steps = {"0.3 blow 0", "0.4 blow 1", "0.6 revive"};
    const RunReport r = Play(level, 1.0);
    EXPECT_EQ(r.Field("E2", "Enemy", "IsAlive"), !kills) << prefab;
    EXPECT_EQ(r.Field("Level", "GameController", "CurrentEnemyNumber"), kills ? 3 : 2) << prefab;
    if (!kills) {
      EXPECT_FALSE(r.ActiveInHierarchy("E2/Default/Pelvis/Spine/Chest/Armour"))
          << "it lost its armour";
    }
  }
}

}  // namespace
}  // namespace klonkeroo::test
