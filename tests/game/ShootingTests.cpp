// Enemies that attack from a distance, headless: how many projectiles each kind lets go, the
// flight at the player and its end there, strikes by the bat or a thrown knife and the flight
// back, bombs blowing up at their throwers, the giant's missiles, and scene data the loader
// refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tests/game/BulletWatch.h"
#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// One "bullet " line of the log. Fly marks the flight at the player, Back the flight after a
// strike, Active whether the object is still switched on, and PlayerBall that the projectile now
// counts as the player's.
struct Shot {
  double T, X, Y, Z, Speed;
  bool Fly, Back, Active, PlayerBall;
};

// Every logged frame of every projectile that was let go, by projectile.
std::map<int, std::vector<Shot>> Shots(const RunReport& r) {
  // Ordered by id, so begin() is the projectile with the lowest id, which the tests take as the
  // first one thrown.
  std::map<int, std::vector<Shot>> shots;
  std::set<int> flown;
  for (const std::string& line : r.LogsStartingWith("bullet ")) {
    const int id = static_cast<int>(SampleValue(line, "id"));
    // Filled by position; the four flags are logged as numbers, and 1 means set.
    const Shot shot{SampleValue(line, "t"),         SampleValue(line, "x"),
                    SampleValue(line, "y"),         SampleValue(line, "z"),
                    SampleValue(line, "speed"),     SampleValue(line, "fly") == 1,
                    SampleValue(line, "back") == 1, SampleValue(line, "active") == 1,
                    SampleValue(line, "ball") == 1};
    // A single frame in flight, either way, marks the projectile as let go. Its earlier frames in
    // the thrower's hand are kept too, so a test that wants only the flight has to look at Fly or
    // Back.
    if (shot.Fly || shot.Back) flown.insert(id);
    shots[id].push_back(shot);
  }
  // Filtering waits until the whole log is read, because the lines of a held projectile come
  // before the one that shows it flying. What is left out was still in hand when the run ended.
  std::erase_if(shots, [&](const auto& entry) { return !flown.contains(entry.first); });
  return shots;
}

// Projectiles that were let go.
int Launched(const RunReport& r) {
  return static_cast<int>(Shots(r).size());
}

// An enemy made from a prefab. Its first override has no target and sets the fields of Enemy
// itself; the ones passed in `overrides` name a part of the prefab, such as the rocket it holds,
// and come after it.
json Shooter(const std::string& id, const std::string& prefab, json position, json fields,
             json overrides = json::array()) {
  json all = json::array();
  all.push_back({{"fields", {{"Enemy", fields}}}});
  for (const json& o : overrides) all.push_back(o);
  return {{"id", id}, {"name", id}, {"prefab", prefab}, {"position", position}, {"overrides", all}};
}

// The box is 1 m thick and centred half a metre down, which puts its top at y = 0, the height the
// enemies stand at.
json Ground() {
  json box = {{"type", "BoxCollider"}, {"fields", {{"Size", {80, 1, 200}}}}};
  return {{"id", "Ground"},
          {"name", "Ground"},
          {"position", {0, -0.5, 0}},
          {"components", json::array({box})}};
}

// Each step is a time and an action, as in "1.5 strike Knife". These run apart from the level's
// own steps, which start the level and kill enemies.
json Watch(std::vector<std::string> steps = {}) {
  return {{"id", "Watch"},
          {"name", "Watch"},
          {"components", json::array({{{"type", "BulletWatch"}, {"fields", {{"Steps", steps}}}}})}};
}

// The rig stands at the start of the track, out of every search volume, so only the steps (and
// a test level's start) set the shooters off.
RunReport Play(LevelParts level, double seconds, std::vector<std::string> watchSteps = {},
               const json& script = json()) {
  // The level comes in by value, so a test can play the same one twice without the ground and the
  // watch piling up. The track, finish and follow speed set here replace whatever the caller
  // chose.
  level.TrackLength = 200;
  level.FinishAt = 250;
  // With the rig standing still, the distance from shooter to player is fixed, and the times the
  // tests strike at stay valid.
  level.PlayerFields["_followSpeed"] = 0;
  level.Extra.push_back(Ground());
  level.Extra.push_back(Watch(std::move(watchSteps)));
  // The scene below uses the BulletWatch type by name, so it is registered before the run loads
  // it.
  RegisterBulletWatch();
  GameRun run;
  run.WriteScene("Shooting", LevelScene(level));
  RunReport r = run.Run({"--scene", "Shooting", "--seconds", std::to_string(seconds)}, script);
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

bool Sounded(const RunReport& r, const std::string& name) {
  for (const json& s : r.Events("sound")) {
    // Matches the start of the name, so a sound with something after the given name counts as
    // well.
    if (s["name"].get<std::string>().rfind(name, 0) == 0) return true;
  }
  return false;
}

// Bullets goes into the enemy's _bulletCount and Expected is the number of launches it should lead
// to. The two differ for some kinds. Seconds has to leave time for the last throw, or a right
// count comes out too low.
struct CountCase {
  std::string Name, Prefab, State;
  int Bullets, Expected;
  double Seconds;
};

class ShotCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ShotCounts, EachKindShootsAsManyTimesAsItsCountSays) {
  const CountCase& c = GetParam();
  LevelParts level;
  // On a test level the start itself sets off the first enemy, so no player has to come near it.
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  level.Enemies = {
      Shooter("E0", c.Prefab, {0, 0, 24}, {{"State", c.State}, {"_bulletCount", c.Bullets}})};
  const RunReport r = Play(level, c.Seconds);
  EXPECT_EQ(Launched(r), c.Expected);
  EXPECT_EQ(r.Field("E0", "Enemy", "_isShootingPlayer"), true)
      << "every kind marks itself shooting";
  EXPECT_EQ(r.Field("E0/Search Volume", "BoxCollider", "enabled"), false)
      << "and stops looking for the player";
}

// Rockets, balls and shield barrels follow the count exactly. Bomb throwers let go at least one,
// so 0 gives 1 while 3 gives 3. The shield arena kind throws one more than its count (0 gives 1, 3
// gives 4) and gets the longest runs.
INSTANTIATE_TEST_SUITE_P(
    Shooting, ShotCounts,
    ::testing::Values(
        CountCase{"RocketNone", "EnemyRocket", "Rocket", 0, 0, 3},
        CountCase{"RocketOne", "EnemyRocket", "Rocket", 1, 1, 3},
        CountCase{"RocketThree", "EnemyRocket", "Rocket", 3, 3, 5},
        CountCase{"ShieldedRocketNone", "EnemyRocketShield", "RocketWithShield", 0, 0, 3},
        CountCase{"ShieldedRocketThree", "EnemyRocketShield", "RocketWithShield", 3, 3, 5},
        CountCase{"BaseballOne", "EnemyBaseball", "Baseball", 1, 1, 3},
        CountCase{"BaseballThree", "EnemyBaseball", "Baseball", 3, 3, 5},
        CountCase{"ShieldBarrelThree", "EnemyShieldBarrel", "ShieldBarrel", 3, 3, 5},
        CountCase{"OneBombNone", "EnemyBomb", "OneBombThrower", 0, 1, 3},
        CountCase{"OneBombOne", "EnemyBomb", "OneBombThrower", 1, 1, 3},
        CountCase{"OneBombThree", "EnemyBomb", "OneBombThrower", 3, 3, 5},
        CountCase{"TwoBombsNone", "EnemyTwoBombs", "TwoBombThrower", 0, 1, 3},
        CountCase{"ShieldArenaNone", "EnemyShieldArena", "ShieldArena", 0, 1, 4},
        CountCase{"ShieldArenaOne", "EnemyShieldArena", "ShieldArena", 1, 2, 5},
        CountCase{"ShieldArenaThree", "EnemyShieldArena", "ShieldArena", 3, 4, 11}),
    [](const ::testing::TestParamInfo<CountCase>& tested) { return tested.param.Name; });

// Unlike the rocket shooters, which with a count of 0 still mark themselves as shooting, these two
// kinds are expected not to begin at all.
TEST(Shooting, BallAndShieldBarrelThrowersWithNoBulletsThrowNothing) {
  for (const auto& [prefab, state] : std::vector<std::pair<std::string, std::string>>{
           {"EnemyBaseball", "Baseball"}, {"EnemyShieldBarrel", "ShieldBarrel"}}) {
    LevelParts level;
    level.Controller = {{"IsTestLevel", true}};
    level.Steps = {"0.2 start"};
    level.Enemies = {Shooter("E0", prefab, {0, 0, 24}, {{"State", state}, {"_bulletCount", 0}})};
    const RunReport r = Play(level, 3);
    EXPECT_EQ(Launched(r), 0) << state;
    EXPECT_EQ(r.Field("E0", "Enemy", "_isShootingPlayer"), false)
        << state << " does not even start";
  }
}

TEST(Shooting, ABarrelThrowerThrowsUntilItDies) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  // Death falls between two throws: the next would come at 5.0 + 2.1 = 7.1 s and another at 9.2 s,
  // both inside the 11 s run, so a thrower that went on would show up in `after`.
  level.Steps = {"0.2 start", "6.5 blow 0"};
  level.Enemies = {Shooter("E0", "EnemyWoodBarrel", {0, 0, 24}, {{"State", "WoodBarrel"}})};
  const RunReport r = Play(level, 11);
  int before = 0, after = 0;
  for (const auto& [id, frames] : Shots(r)) {
    for (const Shot& s : frames) {
      if (s.Fly) {
        (s.T < 6.5 ? before : after) += 1;
        // One count for each projectile, at its first flying frame; without the break a single
        // throw would add one for each frame it flew.
        break;
      }
    }
  }
  // Thrown at 0.8 s and every 2.1 s after: 0.8, 2.9, 5.0; none once it is dead.
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 0);
}

TEST(Shooting, TheTrainingDummyThrowsUntilItDiesAndItsOwnReturnsDoNotHurtIt) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  level.Enemies = {Shooter("E0", "EnemyBaseball", {0, 0, 16}, {{"State", "TestEnemy"}})};
  // Its first ball, struck back at 1.5 s, reaches it; the next comes 4 s after the first.
  const RunReport r = Play(level, 8, {"1.5 strike Knife"});
  const auto shots = Shots(r);
  // A second projectile shows that the dummy went on throwing after its first ball came back to
  // it.
  ASSERT_GE(shots.size(), 2u);
  bool back = false;
  for (const Shot& s : shots.begin()->second) back = back || s.Back;
  EXPECT_TRUE(back);
  EXPECT_FALSE(shots.begin()->second.back().Active) << "the ball burst on it";
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), true);
}

TEST(Shooting, EachLaunchMultipliesTheSpeedByAFreshFactor) {
  LevelParts level;
  // The held rocket is let go twice before the next one is made: it keeps both factors.
  level.Steps = {"0.2 start", "0.5 invoke 0 BulletStartFlying", "0.8 invoke 0 BulletStartFlying"};
  level.Enemies = {
      Shooter("E0", "EnemyRocket", {0, 0, 24}, {{"State", "Rocket"}, {"_bulletCount", 5}})};
  const RunReport r = Play(level, 1.2);
  const auto shots = Shots(r);
  ASSERT_FALSE(shots.empty());
  double first = 0, second = 0;
  for (const Shot& s : shots.begin()->second) {
    // The two windows keep clear of the launches at 0.5 s and 0.8 s, so each reads a settled
    // speed. The last sample in a window is the one kept.
    if (s.T > 0.55 && s.T < 0.75) first = s.Speed;
    if (s.T > 0.85) second = s.Speed;
  }
  constexpr double kBase = 6.0;
  EXPECT_GE(first, kBase * 0.9 - 1e-4);
  EXPECT_LE(first, kBase * 1.2 + 1e-4);
  // Dividing by the first speed leaves the second factor alone. With factors 1.1 and 0.95 the
  // speeds are 6.6 and 6.27, and the ratio is 0.95; a launch that began again from the base speed
  // would give a ratio of 0.95 / 1.1 = 0.86, out of range.
  EXPECT_GE(second / first, 0.9 - 1e-4);
  EXPECT_LE(second / first, 1.2 + 1e-4);
  EXPECT_NE(second, first) << "a second factor";
}

// A rocket on its way, struck at 1.5 s by the given striker (none when empty); the rocket's fields
// say how it flies back.
RunReport StrikeRocket(const std::string& striker, json rocketFields,
                       std::vector<std::string> steps, double seconds, std::vector<json> more = {},
                       std::vector<json> extra = {}) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  // The extra steps go to the test driver, behind the start; the strike goes to the watch instead.
  level.Steps.insert(level.Steps.end(), steps.begin(), steps.end());
  // Aimed at the rocket already in the shooter's hand, which is the one projectile this shooter
  // lets go. An empty object leaves its behaviour as the prefab has it.
  json overrides = json::array(
      {{{"target", "EnemyRocket.RocketDefault"}, {"fields", {{"Bullet", rocketFields}}}}});
  level.Enemies = {Shooter("E0", "EnemyRocket", {0, 0, 16},
                           {{"State", "Rocket"}, {"_bulletCount", 1}}, overrides)};
  for (json& e : more) level.Enemies.push_back(e);
  for (json& e : extra) level.Extra.push_back(e);
  return Play(level, seconds,
              striker.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{"1.5 strike " + striker});
}

TEST(Shooting, ARocketStruckByAKnifeFliesBackAndKillsItsShooterWithoutTheBallHitSound) {
  for (const std::string striker : {"Knife"}) {
    const RunReport r = StrikeRocket(striker, json::object(), {}, 4);
    const auto shots = Shots(r);
    ASSERT_EQ(shots.size(), 1u);
    bool back = false;
    // Both flags have to be set in the same frame: on its way back and counted as the player's.
    for (const Shot& s : shots.begin()->second) back = back || (s.Back && s.PlayerBall);
    EXPECT_TRUE(back) << striker << ": sent back as the player's";
    EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false)
        << striker << ": the shooter falls to its own rocket";
    // That sound goes with the bat; the batted ball further down is expected to make it.
    EXPECT_FALSE(Sounded(r, "ball_hit")) << striker;
    EXPECT_FALSE(shots.begin()->second.back().Active) << striker << ": the rocket burst";
    // The blow sends the fallen body off whole: its hips end up metres from where it stood.
    const json* pelvis = r.Object("E0/Default/Pelvis");
    ASSERT_NE(pelvis, nullptr);
    const json at = (*pelvis)["position"];
    // Measured on the ground plane from the shooter's place at x = 0, z = 16, leaving out height,
    // so merely falling over does not count as flying off.
    EXPECT_GT(std::hypot(at[0].get<double>(), at[2].get<double>() - 16.0), 1.5) << at;
  }
}

TEST(Shooting, ARocketStruckAfterItsShooterDiedVanishesWithoutEffect) {
  // Killed at 1.4 s, struck at 1.5 s: it would shrink away until 2.0 s, but the strike ends it now.
  const RunReport r = StrikeRocket("Knife", json::object(), {"1.4 blow 0"}, 2.5);
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  bool goneBy = false;
  for (const Shot& s : shots.begin()->second) {
    EXPECT_FALSE(s.Back) << s.T;
    EXPECT_FALSE(s.PlayerBall) << s.T;
    // The window closes before 2.0 s, when shrinking would have switched the rocket off anyway, so
    // being inactive here can come only from the strike.
    if (s.T > 1.55 && s.T < 1.9 && !s.Active) goneBy = true;
  }
  EXPECT_TRUE(goneBy) << "switched off at the strike, not after shrinking";
  EXPECT_FALSE(Sounded(r, "ball_hit"));
  // The blast is looked up at its place inside the held rocket, since one that has not gone off is
  // still there. After a burst the tests find it at the top of the scene, as plain "Blast".
  EXPECT_FALSE(r.ActiveInHierarchy(
      "E0/Default/Pelvis/Spine/Chest/Launcher/EnemyRocket.RocketDefault/Blast"));
}

TEST(Shooting, ADodgingReturnFliesStraightThirtyDegreesOffAtFourTimesItsSpeed) {
  const RunReport r = StrikeRocket("Knife", {{"State", "BackToEnemyAndDodge"}}, {}, 2.2);
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  std::vector<Shot> back;
  double atPlayer = 0;
  for (const Shot& s : shots.begin()->second) {
    if (s.Back) back.push_back(s);
    // Overwritten frame by frame, so it ends as the speed of the last frame flown at the player,
    // the base for the factor of four.
    if (s.Fly) atPlayer = s.Speed;
  }
  // Enough frames for the second, the middle and the last to be clearly apart; the direction and
  // speed below are taken between them.
  ASSERT_GE(back.size(), 10u);
  // From the first frame back: straight, at four times the speed, 30 degrees off the line to the
  // shooter's shot point (1.45 m up at z = 16; yaw only, as the rocket flies level).
  const Shot& a = back[1];
  const Shot& b = back.back();
  const double dx = b.X - a.X, dz = b.Z - a.Z, dt = b.T - a.T;
  // The heading to the middle frame equals the heading to the last one only if the path does not
  // bend.
  const double mid = std::atan2(back[back.size() / 2].X - a.X, back[back.size() / 2].Z - a.Z);
  EXPECT_NEAR(mid, std::atan2(dx, dz), 1e-3) << "a straight line";
  const double flat = std::hypot(dx, dz) / dt;
  // The lower bound is loose because it leaves out the height covered; the upper bound uses the
  // full distance and allows 1 %.
  EXPECT_GT(flat, atPlayer * 4 * 0.8);
  EXPECT_LT(std::hypot(std::hypot(dx, dz), b.Y - a.Y) / dt, atPlayer * 4 * 1.01);
  const double toShooter = std::atan2(0 - back[0].X, 16 - back[0].Z);
  // The remainder brings the difference into -180 to 180 degrees, so headings on either side of
  // the half turn compare properly: 170 and -170 are 20 apart, not 340. Dropping the sign accepts
  // a dodge to the left or to the right.
  const double off =
      std::fabs(std::remainder(std::atan2(dx, dz) - toShooter, 2 * M_PI)) * 180 / M_PI;
  EXPECT_NEAR(off, 30, 3);
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), true) << "it misses";
}

TEST(Shooting, ADodgingReturnBurstsWhenItsShooterDies) {
  // The shooter dies 0.3 s after the strike, while the rocket is flying past it. Nothing else is
  // set up for it to hit, so the burst has to come from the death.
  const RunReport r = StrikeRocket("Knife", {{"State", "BackToEnemyAndDodge"}}, {"1.8 blow 0"}, 6);
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FALSE(shots.begin()->second.back().Active);
  // Found at the top of the scene: the blast has left the rocket, which is switched off and would
  // hide it.
  EXPECT_TRUE(r.ActiveInHierarchy("Blast")) << "burst where it was";
}

TEST(Shooting, AReturnedBombKillsItsThrowerAndItsKillList) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  // The list is set on the bomb in the thrower's hand and refers to the other enemies by id. E3 is
  // left off it as the control.
  json kill = json::array(
      {{{"target", "EnemyBomb.HeldDefault"},
        {"fields",
         {{"Bullet", {{"_killingList", json::array({{{"ref", "E1"}}, {{"ref", "E2"}}})}}}}}}});
  level.Enemies = {Shooter("E0", "EnemyBomb", {0, 0, 14}, {{"State", "OneBombThrower"}}, kill),
                   Shooter("E1", "Enemy", {2, 0, 16}, {{"State", "Default"}}),
                   Shooter("E2", "Enemy", {-2, 0, 16}, {{"State", "Default"}}),
                   Shooter("E3", "Enemy", {0, 0, 30}, {{"State", "Default"}})};
  const RunReport r = Play(level, 4.5, {"2.2 strike Knife"});
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false);
  EXPECT_EQ(r.Field("E1", "Enemy", "IsAlive"), false);
  EXPECT_EQ(r.Field("E2", "Enemy", "IsAlive"), false);
  // It stands 16 m behind the thrower, and its survival shows that the bomb does not simply kill
  // every enemy in the level.
  EXPECT_EQ(r.Field("E3", "Enemy", "IsAlive"), true) << "not on the list";
  EXPECT_TRUE(Sounded(r, "barrel_explode"));
}

// A finger dragged to and fro across the middle of the screen from `from` to `to` seconds: the bat
// sweeps the space in front of the player's aim point, where projectiles come in.
json Sweeps(double from, double to, double height) {
  json script = json::array();
  script.push_back({{"t", from}, {"pointer", "down"}, {"x", 240}, {"y", height}});
  int k = 0;
  for (double t = from + 0.02; t < to; t += 0.02, ++k) {
    // Goes from 0 to 1 in 0.6 s, that is 30 moves, and starts over.
    const double phase = std::fmod(k * 0.02, 0.6) / 0.6;  // one pass each 0.3 s, there and back
    // The first half goes right from 240 to 840, the second half comes back: phase 0.25 gives 540,
    // 0.5 gives 840 and 0.75 gives 540 again. That is 40 pixels a move, with no jump where the
    // phase wraps.
    const double x = phase < 0.5 ? 240 + 1200 * phase : 840 - 1200 * (phase - 0.5);
    script.push_back({{"t", t}, {"pointer", "move"}, {"x", x}, {"y", height}});
  }
  // The loop stops short of `to`, so the release is the latest entry and the script stays in time
  // order.
  script.push_back({{"t", to}, {"pointer", "up"}});
  return script;
}

TEST(Shooting, ABallBattedBackByARealSwingFliesHomeAndKillsItsThrower) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  level.Enemies = {
      Shooter("E0", "EnemyBaseball", {0, 0, 16}, {{"State", "Baseball"}, {"_bulletCount", 1}})};
  // No strike step here: the hit has to come from the pointer script moving the bat. The sweep
  // lasts four seconds, so the ball arrives during it without the test knowing when.
  const RunReport r = Play(level, 8, {}, Sweeps(1.0, 5.0, 960));
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  bool back = false;
  for (const Shot& s : shots.begin()->second) back = back || (s.Back && s.PlayerBall);
  EXPECT_TRUE(back) << "the swinging bat met the ball";
  EXPECT_TRUE(Sounded(r, "ball_hit"));
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false) << "the ball went home";
}

TEST(Shooting, ABatAtRestSendsNothingBack) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  level.Enemies = {
      Shooter("E0", "EnemyBaseball", {0, 0, 16}, {{"State", "Baseball"}, {"_bulletCount", 1}})};
  // The same level as the batted ball but without the finger, so the difference between the two
  // results comes from the swing.
  const RunReport r = Play(level, 6);
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  for (const Shot& s : shots.begin()->second) {
    EXPECT_FALSE(s.Back) << s.T;
  }
  EXPECT_FALSE(Sounded(r, "ball_hit"));
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), true);
}

TEST(Shooting, AProjectileWhoseThrowerDiesShrinksAwayHarmlessly) {
  // With no striker the watch gets no steps. The shooter dies at 1.0 s with its rocket already in
  // the air.
  const RunReport r = StrikeRocket("", json::object(), {"1.0 blow 0"}, 3);
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  bool shrinking = false, gone = false;
  for (const Shot& s : shots.begin()->second) {
    if (s.T > 1.05) {
      EXPECT_FALSE(s.Fly) << s.T;
    }
    if (s.T > 1.05 && s.T < 1.5 && s.Active) shrinking = true;
    // Switching off is due at about 1.6 s; the checks leave a tenth of a second on either side of
    // it.
    if (s.T > 1.7 && !s.Active) gone = true;
  }
  EXPECT_TRUE(shrinking) << "still there a little while";
  EXPECT_TRUE(gone) << "switched off 0.6 s after";
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), true);
}

TEST(Shooting, ABarrelSmashedOnTheBatBurstsIntoStavesThatFallAndVanish) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  level.Enemies = {Shooter("E0", "EnemyWoodBarrel", {0, 0, 24}, {{"State", "WoodBarrel"}})};
  const RunReport burst = Play(level, 2.0, {"1.5 strike Knife"});
  EXPECT_TRUE(Sounded(burst, "wood_barrel"));
  int staves = 0;
  for (const json& o : burst.Report["objects"]) {
    // The path has no parent in it, so a stave counts only once it has come loose from the barrel.
    if (o["path"] != "Stave") continue;
    ++staves;
    EXPECT_EQ(o["activeInHierarchy"], true);
  }
  EXPECT_EQ(staves, 6) << "each stave flies off on its own";
  // The strike that sends a rocket home and kills its shooter does not do so with a barrel.
  EXPECT_EQ(burst.Field("E0", "Enemy", "IsAlive"), true) << "a smashed barrel goes nowhere";
  // A second, longer run of the same level, since the objects are listed as they stand at the end
  // of a run: half a second after the strike in the first, two and a half in this one.
  const RunReport later = Play(level, 4.0, {"1.5 strike Knife"});
  for (const json& o : later.Report["objects"]) {
    if (o["path"] == "Stave") {
      EXPECT_EQ(o["activeInHierarchy"], false) << "gone two seconds later";
    }
  }
}

// Play() is not used, because it opens its scene directly. Here the run begins at the boot scene
// so that the saved setting is read on the way, and the level has to be prepared by hand.
TEST(Shooting, ShootersSoundOnlyWithTheSoundOn) {
  for (const int sound : {1, 0}) {
    LevelParts level;
    level.Controller = {{"IsTestLevel", true}};
    level.Steps = {"0.3 start"};
    level.TrackLength = 200;
    level.FinishAt = 250;
    level.PlayerFields["_followSpeed"] = 0;
    level.Enemies = {
        Shooter("E0", "EnemyRocket", {0, 0, 16}, {{"State", "Rocket"}, {"_bulletCount", 1}})};
    level.Extra = {Ground(), Watch()};
    RegisterBulletWatch();
    GameRun run;
    run.WriteScene("Shooting", LevelScene(level));
    run.WriteScene("Boot", BootScene({"Shooting"}));
    // The saved setting reaches the level through the game manager.
    run.Seed({{"Level", 1}, {"Sound", sound}});
    const RunReport r = run.Run({"--seconds", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // Makes sure the boot scene went on to this level; otherwise the silent run could pass for the
    // wrong reason.
    ASSERT_EQ(r.Report["scene"], "Shooting");
    // The rocket flies in both runs, so silence is not just a shot that did not happen.
    EXPECT_EQ(Launched(r), 1) << sound;
    EXPECT_EQ(Sounded(r, "rocket_throw"), sound == 1);
  }
}

TEST(Shooting, ARocketShooterTakesAimWhenThePlayerComesNearAndShootsOnce) {
  // Not a test level, so the start does not set the shooter off and the launch has to come from
  // its search volume. Play() would not do, as it holds the rig still.
  LevelParts level;
  level.Steps = {"0.2 start"};
  level.TrackLength = 200;
  level.FinishAt = 250;
  // Its search volume reaches 12 m ahead of it: the ride, at 5 m/s, is there about 2.6 s in.
  level.Enemies = {Shooter("E0", "EnemyRocket", {0, 0, 25},
                           {{"State", "Rocket"},
                            {"_bulletCount", 1},
                            {"_delayBeforeShoot", 0.5},
                            {"SlowDownKoef", 1.0}})};
  level.Extra = {Ground(), Watch()};
  RegisterBulletWatch();
  GameRun run;
  run.WriteScene("Riding", LevelScene(level));
  const RunReport r = run.Run({"--scene", "Riding", "--seconds", "4.5"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  // Below zero until the first flying frame is found, so a rocket that stays in hand fails the
  // check on the earliest time.
  double launched = -1;
  for (const Shot& s : shots.begin()->second) {
    if (s.Fly && launched < 0) launched = s.T;
  }
  EXPECT_GT(launched, 2.5 + 0.5) << "after it saw the player and waited its delay";
  EXPECT_LT(launched, 3.6);
}

// The id is what a rocket's or a bomb's list refers to, so it has to match the name used there.
json Pane(const std::string& id, json position) {
  return {{"id", id}, {"name", id}, {"prefab", "GlassPane"}, {"position", position}};
}

TEST(Shooting, AGlassBreakingRocketStruckBackFliesToItsPaneAndBreaksIt) {
  // The pane stands 4 m to the side of the line between shooter and player. A rocket flying
  // straight home would miss it, so a broken pane means the rocket was steered there.
  const RunReport r =
      StrikeRocket("Knife", {{"State", "BreakGlass"}, {"_whatINeedToBreak", {{"ref", "Pane"}}}}, {},
                   4, {}, {Pane("Pane", {4, 0, 12})});
  EXPECT_EQ(r.Field("Pane", "Glass", "_isBroken"), true);
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), true) << "sent to the glass, not back";
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FALSE(shots.begin()->second.back().Active) << "the pane took it";
}

TEST(Shooting, AReturnedBombBreaksTheGlassOfItsList) {
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  level.Steps = {"0.2 start"};
  json glass =
      json::array({{{"target", "EnemyBomb.HeldDefault"},
                    {"fields", {{"Bullet", {{"_glassList", json::array({{{"ref", "Pane"}}})}}}}}}});
  level.Enemies = {Shooter("E0", "EnemyBomb", {0, 0, 14}, {{"State", "OneBombThrower"}}, glass)};
  // The second pane mirrors the first on the other side of the thrower, equally far away, so
  // distance cannot explain why one breaks and the other does not.
  level.Extra = {Pane("Pane", {6, 0, 18}), Pane("Other", {-6, 0, 18})};
  const RunReport r = Play(level, 4.5, {"2.2 strike Knife"});
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false);
  EXPECT_EQ(r.Field("Pane", "Glass", "_isBroken"), true);
  EXPECT_EQ(r.Field("Other", "Glass", "_isBroken"), false) << "not on the list";
}

// KillLines is how many times the log should say that a rocket killed the player. DefeatedBefore
// has the player lose by other means while the rocket is on its way.
struct ReachCase {
  std::string Name;
  bool TestLevel, DefeatedBefore;
  int KillLines;
};

class ReachingThePlayer : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachingThePlayer, AProjectileThatGetsThereDefeatsThePlayerOnlyInEarnest) {
  const ReachCase& c = GetParam();
  LevelParts level;
  level.Controller = {{"IsTestLevel", c.TestLevel}};
  // After the first five seconds, in which the player cannot be defeated yet.
  level.Steps = {"5.0 start"};
  // Outside a test level the start sets nobody off and the rig does not move, so the shot is
  // called for by name, just after the start.
  if (!c.TestLevel) level.Steps.push_back("5.1 invoke 0 ShootPlayer");
  if (c.DefeatedBefore) level.Steps.push_back("5.5 defeat");
  level.Enemies = {
      Shooter("E0", "EnemyRocket", {0, 0, 16}, {{"State", "Rocket"}, {"_bulletCount", 1}})};
  const RunReport r = Play(level, 8.5);
  const auto shots = Shots(r);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FALSE(shots.begin()->second.back().Active) << "gone at the player";
  // The log line tells the two defeats apart: a player already beaten is not alive either, but the
  // rocket must not claim it.
  EXPECT_EQ(static_cast<int>(r.LogsStartingWith("Rocket kill player").size()), c.KillLines);
  // In the two cases off the test level the player ends up dead, by the rocket or by the earlier
  // step, so the flag is simply the opposite of being in earnest.
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), c.TestLevel);
  // Only a rocket that defeats the player bursts there.
  EXPECT_EQ(r.ActiveInHierarchy("Blast"), c.KillLines == 1);
}

INSTANTIATE_TEST_SUITE_P(Shooting, ReachingThePlayer,
                         ::testing::Values(ReachCase{"InEarnest", false, false, 1},
                                           ReachCase{"OnATestLevel", true, false, 0},
                                           ReachCase{"AlreadyDefeated", false, true, 0}),
                         [](const ::testing::TestParamInfo<ReachCase>& tested) {
                           return tested.param.Name;
                         });

class GiantMissiles : public ::testing::TestWithParam<int> {};

// The missiles are objects of the scene, not projectiles in the giant's hand, and it is given them
// as a list of references in _giantBullets.
TEST_P(GiantMissiles, AGiantWithKMissilesThrowsKTimesThenStands) {
  const int k = GetParam();
  LevelParts level;
  level.Controller = {{"IsTestLevel", true}};
  // The number picks the enemy by its place in the list, counting from 0: the giant is the second.
  level.Steps = {"0.2 start", "0.3 arena 1"};
  json missiles = json::array();
  for (int i = 0; i < k; ++i) {
    const std::string id = "M" + std::to_string(i);
    level.Extra.push_back({{"id", id},
                           {"name", id},
                           {"prefab", "GiantMissile"},
                           {"position", {3.0, 0.35, 20.0 + i}}});
    missiles.push_back({{"ref", id}});
  }
  // A plain enemy first: the test level's start shot is its, and it has none.
  level.Enemies = {Shooter("E0", "Enemy", {6, 0, 40}, {{"State", "Default"}}),
                   Shooter("G", "EnemyGiant", {0, 0, 20}, {{"_giantBullets", missiles}})};
  // About 4 s for each throw and one more round on top, 17 s for three missiles, so that a throw
  // too many would be seen.
  const RunReport r = Play(level, 1.0 + 4.0 * (k + 1));
  EXPECT_EQ(Launched(r), k);
  EXPECT_EQ(r.Field("G", "Enemy", "_giantBulletNumber"), k == 0 ? 0 : k);
}

INSTANTIATE_TEST_SUITE_P(Shooting, GiantMissiles, ::testing::Values(0, 1, 3));

// --- Scene data refused at load ------------------------------------------------------------

struct BadCase {
  std::string Name;
  json Objects;
  std::string Says;
};

class RefusedSceneData : public ::testing::TestWithParam<BadCase> {};

// Three things are checked: the run fails, the message names the scene file, and it names the
// place inside it. A refusal for some other reason would miss the last.
TEST_P(RefusedSceneData, IsRefusedAtLoadNamingTheFileAndThePlace) {
  const BadCase& c = GetParam();
  GameRun run;
  run.WriteScene("Bad", {{"objects", c.Objects}});
  const RunReport r = run.Run({"--scene", "Bad", "--seconds", "0.5"});
  EXPECT_NE(r.Code, 0);
  EXPECT_NE(r.Err.find("scenes/Bad.json"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
}

// Hangs under "Thrower" by id, so it is normally listed together with one. The unknown behaviour
// case lists it alone and still expects the behaviour to be what the message names.
json Held(json bulletFields = json::object()) {
  return {{"id", "Held"},
          {"name", "Held"},
          {"parent", "Thrower"},
          {"components", json::array({{{"type", "Bullet"}, {"fields", bulletFields}}})}};
}

// A bare Enemy built without a prefab, so no prefab can supply a template and the fields given are
// the ones the test sets. It is the sole component, hence components[0] in the expected message.
json Thrower(json fields) {
  return {{"id", "Thrower"},
          {"name", "Thrower"},
          {"components", json::array({{{"type", "Enemy"}, {"fields", fields}}})}};
}

// Each case has one thing wrong. The re-arming throwers hold a proper projectile and lack just the
// template for the next one. The giant's first missile is good and its second is not, so the index
// 1 shows that the message points at the right entry.
INSTANTIATE_TEST_SUITE_P(
    Shooting, RefusedSceneData,
    ::testing::Values(
        BadCase{
            "ARearmingThrowerWithoutATemplate",
            json::array({Thrower({{"State", "WoodBarrel"}, {"_bulletObject", {{"ref", "Held"}}}}),
                         Held()}),
            "components[0] (Enemy): _bulletPrefab: this shooter re-arms"},
        BadCase{"ARocketShooterOfThreeWithoutATemplate",
                json::array({Thrower({{"State", "Rocket"},
                                      {"_bulletCount", 3},
                                      {"_bulletObject", {{"ref", "Held"}}}}),
                             Held()}),
                "_bulletPrefab: this shooter re-arms"},
        BadCase{"AGiantMissileWithoutABullet",
                json::array({Thrower({{"State", "GiantBossThrowingEnemies"},
                                      {"_giantBullets",
                                       json::array({{{"ref", "Held"}}, {{"ref", "Rock"}}})}}),
                             Held(),
                             {{"id", "Rock"}, {"name", "Rock"}}}),
                "_giantBullets[1]: \"Rock\" carries no Bullet"},
        BadCase{"AHeldProjectileWithoutABullet",
                json::array({Thrower({{"State", "Baseball"}, {"_bulletObject", {{"ref", "Rock"}}}}),
                             {{"id", "Rock"}, {"name", "Rock"}}}),
                "_bulletObject: \"Rock\" carries no Bullet"},
        BadCase{"AnUnknownBehaviour", json::array({Held({{"State", "BackToSender"}})}),
                "\"BackToSender\" is not a Behaviour"}),
    [](const ::testing::TestParamInfo<BadCase>& tested) { return tested.param.Name; });

// The counterpart of the refused rocket shooter of three: the same objects without the count. It
// keeps the check on templates from being tightened until it refuses shooters that do not re-arm.
TEST(Shooting, AThrowerThatThrowsOnceNeedsNoTemplate) {
  GameRun run;
  run.WriteScene(
      "Fine", {{"objects",
                json::array({Thrower({{"State", "Rocket"}, {"_bulletObject", {{"ref", "Held"}}}}),
                             Held()})}});
  const RunReport r = run.Run({"--scene", "Fine", "--seconds", "0.2"});
  EXPECT_EQ(r.Code, 0) << r.Err;
}

}  // namespace
}  // namespace klonkeroo::test
