// What a hit gives the player besides the body flying: the struck figure's white flash in real
// time, fallen figures in their own colours darkened, a vibrator tick on every kill, one whoosh
// per fast swing, and one thud when a launched body comes down.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// Uses the game's own enemy prefab, unlike EnemyObject, which assembles a simple one. The id is
// required because LevelScene reads it to list the enemy.
json Walker(const std::string& id, json position) {
  return {{"id", id}, {"name", id}, {"prefab", "Enemy"}, {"position", position}};
}

// The box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches 100 either way along
// z, which covers the enemies placed at up to z = 48.
json Ground() {
  json box = {{"type", "BoxCollider"}, {"fields", {{"Size", {80, 1, 200}}}}};
  return {{"id", "Ground"},
          {"name", "Ground"},
          {"position", {0, -0.5, 0}},
          {"components", json::array({box})}};
}

RunReport Play(LevelParts level, double seconds, const json& script = json()) {
  // These values replace whatever the caller set. The finish line stands 50 past the end of the
  // 200 track, so reaching it cannot end the level during a test.
  level.TrackLength = 200;
  level.FinishAt = 250;
  level.Extra.push_back(Ground());
  // A new GameRun for each call means no saved values pass from one run to the next. The report
  // owns its data and outlives the folders.
  GameRun run;
  run.WriteScene("Hits", LevelScene(level));
  RunReport r = run.Run({"--scene", "Hits", "--seconds", std::to_string(seconds)}, script);
  // The non-fatal EXPECT forms are needed because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

std::vector<json> Played(const RunReport& r, const std::string& clip) {
  std::vector<json> played;
  for (const json& s : r.Events("sound")) {
    if (s["name"] == clip) played.push_back(s);
  }
  return played;
}

// A press and a quick drag across: one fast swing of the bat from t.
json Swipe(double t, double toX) {
  // Swipe(0.5, 900) presses at 0.5, is 360 to the right by 0.6 and lets go at 0.8. A toX below 540
  // swings to the left.
  return json::array({{{"t", t}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                      {{"t", t + 0.1}, {"pointer", "move"}, {"x", toX}, {"y", 680}},
                      {{"t", t + 0.3}, {"pointer", "up"}}});
}

TEST(HitFeedback, AStruckBodyFlashesWhiteForATenthOfARealSecondThenStaysDarkened) {
  LevelParts level;
  level.Enemies = {Walker("E0", {0, 0, 40})};
  level.SampleEnemy = 0;
  // The blow comes at 0.62, just after the swipe's move at 0.6 and before its release at 0.8.
  level.Steps = {"0.62 batblow 0"};
  const RunReport r = Play(level, 1.2, Swipe(0.5, 900));
  ASSERT_EQ(r.LogsStartingWith("blow "), std::vector<std::string>{"blow 0 true"});
  // Minus one means "not seen yet" for the two real times, so the loop records only the first
  // flash and its first end.
  double flashFrom = -1, flashTo = -1, gameFrom = 0, gameTo = 0, after = -1;
  for (const std::string& line : r.LogsStartingWith("enemy ")) {
    const double tint = SampleValue(line, "tint");
    // The limit 0.7 lies between the flash and the 0.5 the body settles at. For tints 0, 1, 1, 0.5
    // the flash starts at the second sample, ends at the fourth, and 0.5 is kept as the tint
    // afterwards.
    if (tint > 0.7 && flashFrom < 0) {
      flashFrom = SampleValue(line, "real");
      gameFrom = SampleValue(line, "t");
    } else if (tint <= 0.7 && flashFrom >= 0 && flashTo < 0) {
      flashTo = SampleValue(line, "real");
      gameTo = SampleValue(line, "t");
      after = tint;
    }
  }
  ASSERT_GE(flashFrom, 0) << "the body never flashed";
  ASSERT_GE(flashTo, 0) << "the flash never ended";
  const double frame = 1.0 / 60.0;
  // Both ends are seen only at sampled frames, so the span may be off by one frame: about 0.082 to
  // 0.118 passes.
  EXPECT_NEAR(flashTo - flashFrom, 0.1, frame + 1e-3) << "a tenth of a second of real time";
  // Game time has to advance at least 0.03 less than real time over the same samples. For a real
  // span of 0.1 it must stay under 0.07.
  EXPECT_LT(gameTo - gameFrom, flashTo - flashFrom - 0.03)
      << "the hit-stop held game time meanwhile";
  EXPECT_NEAR(after, 0.5, 1e-3) << "then the fallen body's darkening";
}

TEST(HitFeedback, FallenFiguresKeepTheirOwnColoursDarkenedAndTheLivingAreUntouched) {
  LevelParts level;
  // Both figures come from the same prefab and only E0 is struck, so E1 shows what an untouched
  // one looks like.
  level.Enemies = {Walker("E0", {0, 0, 40}), Walker("E1", {2, 0, 40})};
  level.Steps = {"0.3 blow 0"};
  const RunReport r = Play(level, 1.0);
  const std::string head = "/Default/Pelvis/Spine/Chest/Neck/Head/Look";
  const std::string torso = "/Default/Pelvis/Spine/Chest/Look";
  // The materials must survive the fall unchanged; the darkening is checked separately through
  // Tint.
  EXPECT_EQ(r.Field("E0" + head, "MeshRenderer", "Materials"), json({"EnemySkinTone"}))
      << "its own face";
  EXPECT_EQ(r.Field("E0" + torso, "SkinnedMeshRenderer", "Materials"),
            r.Field("E1" + torso, "SkinnedMeshRenderer", "Materials"))
      << "its own shirt";
  for (const std::string& part : {head, torso}) {
    const json tint =
        r.Field("E0" + part, part == head ? "MeshRenderer" : "SkinnedMeshRenderer", "Tint");
    // Field gives null json when something is missing, and indexing that would throw, so the test
    // stops here first.
    ASSERT_TRUE(tint.is_array()) << part;
    // The fourth number is how far the figure is pulled toward the colour in the first three: 0
    // leaves it alone, 0.5 is halfway.
    EXPECT_NEAR(tint[3].get<double>(), 0.5, 1e-6) << part << " is pulled halfway";
    EXPECT_LT(std::max({tint[0].get<double>(), tint[1].get<double>(), tint[2].get<double>()}), 0.3)
        << part << " toward a dark shade";
    EXPECT_EQ(
        r.Field("E1" + part, part == head ? "MeshRenderer" : "SkinnedMeshRenderer", "Tint")[3], 0.0)
        << "the living one keeps its colours";
  }
}

// What the play camera looked at, frame by frame from the first sample past `from` (real time).
std::vector<std::string> LooksAfter(const RunReport& r, double from) {
  std::vector<std::string> looks;
  for (const std::string& line : r.LogsStartingWith("enemy ")) {
    if (SampleValue(line, "real") < from) continue;
    // The target's name may contain a space, as "Shot Point" does, so everything to the end of the
    // line is taken; look has to be the last value. The 6 skips " look=".
    const std::string look = line.substr(line.find(" look=") + 6);
    // Only repeats in a row are dropped: Pelvis, Pelvis, Shot Point becomes two entries, while a
    // return to an earlier target is added again.
    if (looks.empty() || looks.back() != look) looks.push_back(look);
  }
  return looks;
}

TEST(HitFeedback, AfterAKillTheCameraFollowsTheBodyThenTurnsToTheNextEnemy) {
  LevelParts level;
  level.Enemies = {Walker("E0", {0, 0, 40}), Walker("E1", {2, 0, 48})};
  level.SampleEnemy = 1;
  level.Steps = {"0.62 batblow 0"};
  const RunReport r = Play(level, 1.6, Swipe(0.5, 900));
  ASSERT_EQ(r.LogsStartingWith("blow "), std::vector<std::string>{"blow 0 true"});
  // Starting at 0.7 skips what the camera looked at before the blow at 0.62, so the first entry
  // should already be the struck body.
  const std::vector<std::string> looks = LooksAfter(r, 0.7);
  // Guards the indexing of the first two entries below.
  ASSERT_GE(looks.size(), 2u);
  EXPECT_EQ(looks[0], "Pelvis") << "the struck body as it sails";
  EXPECT_EQ(looks[1], "Shot Point") << "then the next enemy";
  EXPECT_EQ(looks.back(), "Shot Point");
}

TEST(HitFeedback, AfterTheLastKillTheCameraFollowsNoBody) {
  LevelParts level;
  // With a single enemy its kill is also the last, so there is no next one to turn to. The loop
  // checks each later target, not just the first.
  level.Enemies = {Walker("E0", {0, 0, 40})};
  level.SampleEnemy = 0;
  level.Steps = {"0.62 batblow 0"};
  const RunReport r = Play(level, 1.6, Swipe(0.5, 900));
  ASSERT_EQ(r.LogsStartingWith("blow "), std::vector<std::string>{"blow 0 true"});
  for (const std::string& look : LooksAfter(r, 0.7)) EXPECT_NE(look, "Pelvis");
}

struct TickCase {
  const char* Name;
  std::vector<std::string> Steps;
  std::size_t Ticks;
};

class KillTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(KillTicks, EveryKillTicksTheVibratorWhileVibrateIsOn) {
  LevelParts level;
  level.Enemies = {Walker("E0", {0, 0, 40}), Walker("E1", {2, 0, 40})};
  level.Steps = GetParam().Steps;
  const RunReport r = Play(level, 1.5);
  std::size_t ticks = 0;
  // Haptic events of other kinds are not counted.
  for (const json& h : r.Events("haptic")) ticks += h["kind"] == "tick" ? 1 : 0;
  EXPECT_EQ(ticks, GetParam().Ticks);
}

// In the last case the second blow hits the enemy already killed at 0.3, so the total stays at
// one. The case names become test names, for which gtest requires them to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Kills, KillTicks,
    ::testing::Values(TickCase{"TwoKillsTwoTicks", {"0.3 blow 0", "0.8 blow 1"}, 2},
                      TickCase{"OneKillOneTick", {"0.3 blow 1"}, 1},
                      TickCase{"VibrateOffNone", {"0.1 vibrate 0", "0.3 blow 0", "0.8 blow 1"}, 0},
                      TickCase{"ABlowOnTheDeadNone", {"0.3 blow 0", "0.6 blow 0"}, 1}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(HitFeedback, AFastSwingWhooshesOnceAndASlowDragNotAtAll) {
  // There are no enemies, so a whoosh can come only from the swing, not from a hit.
  LevelParts level;
  const RunReport one = Play(level, 1.5, Swipe(0.5, 1000));
  EXPECT_EQ(Played(one, "bat_whoosh").size(), 1u) << "one swing, however many frames it takes";
  json twice = Swipe(0.5, 1000);
  // The second swipe starts at 1.3, after the first has let go at 0.8, and runs the other way,
  // from 540 to 100.
  for (const json& step : Swipe(1.3, 100)) twice.push_back(step);
  const RunReport two = Play(level, 2.2, twice);
  EXPECT_EQ(Played(two, "bat_whoosh").size(), 2u);
  json slow = json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}}});
  // Sixty moves of 1 every 0.05 seconds make 20 a second, against 460 in a tenth of a second for
  // the swipe above. The last one comes at 3.5, within the 4 second run.
  for (int i = 1; i <= 60; ++i)
    slow.push_back({{"t", 0.5 + i * 0.05}, {"pointer", "move"}, {"x", 540 + i}, {"y", 680}});
  const RunReport dragged = Play(level, 4.0, slow);
  EXPECT_TRUE(Played(dragged, "bat_whoosh").empty());
}

TEST(HitFeedback, ALaunchedBodyThudsOnceWhenItLandsAndOneThatOnlyFellNever) {
  LevelParts level;
  level.Enemies = {Walker("E0", {0, 0, 20}), Walker("E1", {3, 0, 20})};
  // Both enemies are hit at the same moment, but only E0 is launched; E1 just falls. A single thud
  // in the whole run therefore checks both halves of the rule.
  level.Steps = {"0.3 strike 0 up", "0.3 blow 1"};
  const RunReport r = Play(level, 5.0);
  const std::vector<json> thuds = Played(r, "body_thud");
  ASSERT_EQ(thuds.size(), 1u) << "one body launched, one landing heard however it tumbles";
  // The blow is at 0.3, so a thud played at the moment of impact would fail this.
  EXPECT_GT(thuds[0]["t"].get<double>(), 0.4) << "when it comes down, not at the blow";
  EXPECT_GT(thuds[0]["volume"].get<double>(), 0.3);
  EXPECT_LE(thuds[0]["volume"].get<double>(), 1.0);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

struct BarCase {
  const char* Name;
  const char* Prefab;
  const char* State;
  bool Shown;
};

class HealthBars : public ::testing::TestWithParam<BarCase> {};

// A bar over an enemy that falls to one blow would only say what the blow shows anyway.
TEST_P(HealthBars, OnlyEnemiesThatTakeMoreThanOneBlowShowABar) {
  LevelParts level;
  json enemy = Walker("E0", {0, 0, 40});
  // Replaces the prefab name Walker filled in; the id and position stay.
  enemy["prefab"] = GetParam().Prefab;
  // The state is set as well because the prefab alone does not decide the case: Shield and
  // ShieldBarrel both use EnemyShield.
  enemy["overrides"] = json::array({{{"fields", {{"Enemy", {{"State", GetParam().State}}}}}}});
  level.Enemies = {enemy};
  const RunReport r = Play(level, 0.5);
  // Activity in the hierarchy also depends on the parents, so the bar counts as hidden whether the
  // panel or something above it is switched off.
  EXPECT_EQ(r.ActiveInHierarchy("E0/Healthbar Canvas/Healthbar/Panel"), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HealthBars,
                         ::testing::Values(BarCase{"Walker", "Enemy", "Default", false},
                                           BarCase{"BatSwinger", "EnemyBat", "Bat", false},
                                           BarCase{"Ninja", "EnemyNinja", "Ninja", false},
                                           BarCase{"ShieldBearer", "EnemyShield", "Shield", true},
                                           BarCase{"ShieldBarrel", "EnemyShield", "ShieldBarrel",
                                                   true}),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace klonkeroo::test
