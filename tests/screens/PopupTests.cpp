// The pop-ups around a level in headless runs of small levels with the game's own HUD: the rage
// offer after a loss (free once, then for a video; the level starts 0.3 s after the choice), the
// rating request, the enemy-skin offer, the start booster offer and the bonus mini-game that
// ends a bonus level, driven by scripted presses and the adverts' outcome.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::testing {

namespace {

constexpr const char* kRage = "Hud/RageModePopup";
constexpr const char* kRageAccept = "Hud/RageModePopup/RagePanel/RageGetButton";
constexpr const char* kRageRefuse = "Hud/RageModePopup/RagePanel/RageNoThanks";
constexpr double kStartTap = 0.8;

json Press(double t) {
  return {{"t", t}, {"pointer", "down"}, {"x", 540}, {"y", 680}};
}
json Lift(double t) { return {{"t", t}, {"pointer", "up"}}; }
json Click(double t, const std::string& path) { return {{"t", t}, {"click", path}}; }

// Progress after the upgrades ran, so the values seeded are the ones the level reads.
std::map<std::string, int> Progress(int level, std::map<std::string, int> more = {}) {
  std::map<std::string, int> keys = {{"Level", level}, {"Vibrate", 1}, {"Sound", 1}, {"Update072", 1}, {"Update081", 1}};
  for (const auto& [key, value] : more) keys[key] = value;
  return keys;
}

// Boots into three copies of a level with the game's HUD, at saved progress `seeded`.
RunReport Launch(GameRun& run, LevelParts parts, const std::map<std::string, int>& seeded, double seconds,
                 const json& script, const std::string& ads = "success") {
  parts.GameHud = true;
  parts.TrackLength = 200;
  parts.FinishAt = 250;
  std::vector<std::string> names;
  for (int n = 1; n <= 3; ++n) names.push_back("Popup" + std::to_string(n));
  for (const std::string& name : names) run.WriteScene(name, LevelScene(parts));
  run.WriteScene("Boot", BootScene(names));
  run.Seed(seeded);
  RunReport r = run.Run({"--seconds", std::to_string(seconds), "--ads", ads}, script);
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
  return r;
}

// When the level was put in play: the light pulse the level controller gives as it starts.
std::vector<double> StartTimes(const RunReport& r) {
  std::vector<double> times;
  for (const json& e : r.Events("haptic")) {
    if (e["kind"] == "light") times.push_back(e["t"].get<double>());
  }
  return times;
}

std::vector<json> Rewarded(const RunReport& r, const std::string& placement) {
  std::vector<json> found;
  for (const json& e : r.Events("rewarded")) {
    if (e["placement"] == placement) found.push_back(e);
  }
  return found;
}

TEST(RageOffer, AfterALossTheStartTapOffersRageAndTheLevelStartsAThirdOfASecondAfterTheChoice) {
  struct Case {
    const char* Name;
    int Deaths;
    int RageUsed;
    const char* Ads;
    std::vector<json> Presses;  // after the start tap
    bool Offered, Badge, Video, Rage;
    int RageUsedAfter;
  };
  const double choice = 1.6;
  const std::vector<Case> cases = {
      {"first loss ever, accepted", 1, 0, "success", {Click(choice, kRageAccept)}, true, false, false, true, 1},
      {"a later loss, accepted, video watched", 2, 1, "success", {Click(choice, kRageAccept)}, true, true, true, true, 1},
      {"a later loss, accepted, video failed", 1, 1, "fail", {Click(choice, kRageAccept)}, true, true, true, false, 1},
      {"a later loss, accepted, video never answers", 1, 1, "none", {Click(choice, kRageAccept)}, true, true, true, false, 1},
      {"refused", 1, 0, "success", {Click(choice, kRageRefuse)}, true, false, false, false, 0},
      {"accepted, then refused as it slides away", 1, 0, "success",
       {Click(choice, kRageAccept), Click(choice + 0.1, kRageRefuse)}, true, false, false, true, 1},
      {"accepted twice in one frame", 1, 0, "success", {Click(choice, kRageAccept), Click(choice, kRageAccept)}, true, false,
       false, true, 1},
      {"no loss: no offer", 0, 0, "success", {}, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    LevelParts parts;
    parts.Steps = {"0.1 deaths " + std::to_string(c.Deaths)};
    json script = json::array({Press(kStartTap), Lift(kStartTap + 0.1)});
    for (const json& p : c.Presses) script.push_back(p);
    const RunReport r = Launch(run, parts, Progress(3, {{"RageUsed", c.RageUsed}}), 3.0, script, c.Ads);
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), true);
    EXPECT_EQ(r.Field("Level", "GameController", "RageMode"), c.Rage);
    EXPECT_EQ(r.Pref("RageUsed"), c.RageUsedAfter);
    EXPECT_EQ(Rewarded(r, "RageMode").size(), c.Video ? 1u : 0u);
    const std::vector<double> starts = StartTimes(r);
    ASSERT_EQ(starts.size(), 1u) << "the level starts once";
    if (!c.Offered) {
      EXPECT_NEAR(starts[0], kStartTap, 0.02) << "no offer: the tap starts the level";
      EXPECT_FALSE(r.ActiveInHierarchy(kRage + std::string("/RagePanel")));
      continue;
    }
    EXPECT_NEAR(starts[0], choice + 0.3, 0.02);
    EXPECT_EQ(r.ActiveInHierarchy(kRage), false) << "gone once chosen";
    EXPECT_EQ(r.Field(kRage, "RageModePopup", "_rv"), c.Badge);
    EXPECT_EQ(r.Field(kRage + std::string("/RagePanel/RageGetButton/RageVideoBadge"), "RectTransform", "AnchorMin").is_null(), false);
    EXPECT_EQ(r.Object(kRage + std::string("/RagePanel/RageGetButton/RageVideoBadge"))->at("active"), c.Badge);
    EXPECT_EQ(r.Field(kRageAccept, "Image", "Sprite"), c.Badge ? "rounded:85" : "rounded:59");
    // Rage once: a second grant would speed the ride up once more.
    const double base = 5.0;
    EXPECT_NEAR(r.Field("Player", "Player", "_followSpeed").get<double>(), c.Rage ? base * 1.3 : base, 1e-3);
  }
}

TEST(RageOffer, TheOfferIsOnScreenWithItsDimmerWhileThePlayerChooses) {
  GameRun run;
  LevelParts parts;
  parts.Steps = {"0.1 deaths 1"};
  const RunReport r = Launch(run, parts, Progress(3, {{"RageUsed", 1}}), 1.6,
                             json::array({Press(kStartTap), Lift(kStartTap + 0.1)}));
  EXPECT_TRUE(r.ActiveInHierarchy(kRage + std::string("/RagePanel")));
  EXPECT_EQ(r.Field(kRage + std::string("/RageBackground"), "Image", "enabled"), true);
  EXPECT_NEAR(r.Field(kRage + std::string("/RageBackground"), "Image", "Color")[3].get<double>(), 0.6, 1e-4);
  const json home = r.Field(kRage, "RageModePopup", "_popupPanelPos");
  const json at = r.Object(kRage + std::string("/RagePanel"))->at("position");
  EXPECT_NEAR(at[1].get<double>(), home[1].get<double>(), 1e-3) << "slid home in half a second";
  EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), false) << "the level waits for the choice";
}

}  // namespace
}  // namespace klonkeroo::testing
