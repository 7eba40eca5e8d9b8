// The pop-ups around a level in headless runs of small levels with the game's own HUD: the rage
// offer after a loss (free once, then for a video; the level starts 0.3 s after the choice), the
// rating request, the enemy-skin offer, the start booster offer and the bonus mini-game that
// ends a bonus level, driven by scripted presses and the adverts' outcome.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Services.h"
#include "platform/events/EventLog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/services/AdsService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "screens/RageModePopup.h"
#include "services/GuideShow.h"
#include "tests/game/ComponentFixture.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

// Defeats the player `After` seconds into the first attempt of a level (while the manager has
// counted no loss), as an enemy would; the retried attempt is left to play.
class DefeatFirstAttempt : public Component {
 public:
  // Has to lie beyond the first five seconds of a level, in which the player can't be defeated.
  float After = 5.5f;

  void Start() override { _startedAt = Time::GameTimeExact(); }
  void Update() override {
    // A reloaded scene brings a new component with _done false again, so the manager's count of
    // losses is what spares the second attempt. Until the manager exists the component just waits.
    const GlobalGameManager* global = GlobalGameManager::Instance.Get();
    if (_done || global == nullptr || global->DeathCount > 0 ||
        Time::GameTimeExact() - _startedAt < After)
      return;
    // Set before the call, so the defeat is dealt in one frame and not again in each frame until
    // the retry raises the count.
    _done = true;
    if (Player* player = Player::Instance.Get()) player->DefeatPlayer();
  }

 private:
  double _startedAt = 0.0;
  bool _done = false;
};

namespace {

constexpr const char* kRage = "Hud/RageModePopup";
constexpr const char* kRageAccept = "Hud/RageModePopup/RagePanel/RageGetButton";
constexpr const char* kRageRefuse = "Hud/RageModePopup/RagePanel/RageNoThanks";
// The moment of the start tap in most scripts here. The "0.1 deaths" steps come well before it, so
// the loss is already counted when the tap decides on an offer.
constexpr double kStartTap = 0.8;

json Press(double t) {
  return {{"t", t}, {"pointer", "down"}, {"x", 540}, {"y", 680}};
}
json Lift(double t) {
  return {{"t", t}, {"pointer", "up"}};
}
// Presses an element by its path, so the script doesn't depend on where a sliding button is at
// that time.
json Click(double t, const std::string& path) {
  return {{"t", t}, {"click", path}};
}

// Progress after the upgrades ran, so the values seeded are the ones the level reads.
std::map<std::string, int> Progress(int level, std::map<std::string, int> more = {}) {
  std::map<std::string, int> keys = {
      {"Level", level}, {"Vibrate", 1}, {"Sound", 1}, {"Update072", 1}, {"Update081", 1}};
  // Values in `more` replace the defaults with the same key: Progress(2, {{"Money", 100}}) gives
  // the five defaults, with Level 2, and Money on top.
  for (const auto& [key, value] : more) keys[key] = value;
  return keys;
}

// Boots into three copies of a level with the game's HUD, at saved progress `seeded`.
RunReport Launch(GameRun& run, LevelParts parts, const std::map<std::string, int>& seeded,
                 double seconds, const json& script, const std::string& ads = "success") {
  // These three settings override whatever the caller put in `parts`. At about five metres a
  // second the finish at 250 is some 50 s away, and the longest run here is 12 s, so a level ends
  // only through a "finish" step.
  parts.GameHud = true;
  parts.TrackLength = 200;
  parts.FinishAt = 250;
  std::vector<std::string> names;
  // Level 2 plays Popup2 and the level after it Popup3, which is how the bonus tests recognise the
  // next level. The contents are the same under each name.
  for (int n = 1; n <= 3; ++n) names.push_back("Popup" + std::to_string(n));
  for (const std::string& name : names) run.WriteScene(name, LevelScene(parts));
  run.WriteScene("Boot", BootScene(names));
  run.Seed(seeded);
  // The expectations below don't stop the test, so the caller gets the report even from a failed
  // run and its own checks add to the picture.
  RunReport r = run.Run({"--seconds", std::to_string(seconds), "--ads", ads}, script);
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
  return r;
}

// When the level was put in play: the light pulse the level controller gives as it starts.
std::vector<double> StartTimes(const RunReport& r) {
  // The times keep the order of the events: with a retry in the run, the first entry is the first
  // attempt and the second is the retried one.
  std::vector<double> times;
  for (const json& e : r.Events("haptic")) {
    if (e["kind"] == "light") times.push_back(e["t"].get<double>());
  }
  return times;
}

// An entry means that a video was asked for, not that it paid: the rage case whose video never
// answers still expects one.
std::vector<json> Rewarded(const RunReport& r, const std::string& placement) {
  std::vector<json> found;
  for (const json& e : r.Events("rewarded")) {
    if (e["placement"] == placement) found.push_back(e);
  }
  return found;
}

// Each case sets the number of losses by a driver step and the use of the free rage by a saved
// key, taps to start, then plays its presses. Which offer came is read from the badge and the
// video, and what it gave from RageMode and the ride's speed.
TEST(RageOffer, AfterALossTheStartTapOffersRageAndTheLevelStartsAThirdOfASecondAfterTheChoice) {
  struct Case {
    const char* Name;
    int Deaths;
    // With 0 the offer after a loss is free; with 1 it carries the video badge and asks for a
    // video.
    int RageUsed;
    // The outcome given to the adverts: "success", "fail", or "none" for a video that never
    // answers.
    const char* Ads;
    std::vector<json> Presses;  // after the start tap
    // Badge is how the offer looks, Video whether one was asked for, and Rage whether the level
    // ends up in rage mode. A failed video has the first two without the third.
    bool Offered, Badge, Video, Rage;
    // A refusal leaves the key at 0, so the free offer is not used up by turning it down.
    int RageUsedAfter;
  };
  // Comes 0.8 s after the start tap, when the panel has finished its half-second slide and its
  // buttons are in place.
  const double choice = 1.6;
  const std::vector<Case> cases = {
      {"first loss ever, accepted",
       1,
       0,
       "success",
       {Click(choice, kRageAccept)},
       true,
       false,
       false,
       true,
       1},
      {"a later loss, accepted, video watched",
       2,
       1,
       "success",
       {Click(choice, kRageAccept)},
       true,
       true,
       true,
       true,
       1},
      {"a later loss, accepted, video failed",
       1,
       1,
       "fail",
       {Click(choice, kRageAccept)},
       true,
       true,
       true,
       false,
       1},
      {"a later loss, accepted, video never answers",
       1,
       1,
       "none",
       {Click(choice, kRageAccept)},
       true,
       true,
       true,
       false,
       1},
      {"refused", 1, 0, "success", {Click(choice, kRageRefuse)}, true, false, false, false, 0},
      {"accepted, then refused as it slides away",
       1,
       0,
       "success",
       {Click(choice, kRageAccept), Click(choice + 0.1, kRageRefuse)},
       true,
       false,
       false,
       true,
       1},
      {"accepted twice in one frame",
       1,
       0,
       "success",
       {Click(choice, kRageAccept), Click(choice, kRageAccept)},
       true,
       false,
       false,
       true,
       1},
      {"no loss: no offer", 0, 0, "success", {}, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    LevelParts parts;
    parts.Steps = {"0.1 deaths " + std::to_string(c.Deaths)};
    json script = json::array({Press(kStartTap), Lift(kStartTap + 0.1)});
    for (const json& p : c.Presses) script.push_back(p);
    const RunReport r =
        Launch(run, parts, Progress(3, {{"RageUsed", c.RageUsed}}), 3.0, script, c.Ads);
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), true);
    EXPECT_EQ(r.Field("Level", "GameController", "RageMode"), c.Rage);
    EXPECT_EQ(r.Pref("RageUsed"), c.RageUsedAfter);
    EXPECT_EQ(Rewarded(r, "RageMode").size(), c.Video ? 1u : 0u);
    const std::vector<double> starts = StartTimes(r);
    // Stops the test when the count is wrong, as starts[0] is read in both branches below.
    ASSERT_EQ(starts.size(), 1u) << "the level starts once";
    if (!c.Offered) {
      EXPECT_NEAR(starts[0], kStartTap, 0.02) << "no offer: the tap starts the level";
      // Looks at the inner panel, not at the pop-up's root, since the panel is what the player
      // would see.
      EXPECT_FALSE(r.ActiveInHierarchy(kRage + std::string("/RagePanel")));
      continue;
    }
    // 1.6 + 0.3 = 1.9 in each offered case, including the failed video and the one without an
    // answer: the start follows the choice and doesn't wait for the advert.
    EXPECT_NEAR(starts[0], choice + 0.3, 0.02);
    EXPECT_EQ(r.ActiveInHierarchy(kRage), false) << "gone once chosen";
    EXPECT_EQ(r.Field(kRage, "RageModePopup", "_rv"), c.Badge);
    // Reads the badge's own "active" flag. The pop-up above it is already switched off, so
    // ActiveInHierarchy would be false with or without the badge.
    EXPECT_EQ(
        r.Object(kRage + std::string("/RagePanel/RageGetButton/RageVideoBadge"))->at("active"),
        c.Badge);
    EXPECT_EQ(r.Field(kRageAccept, "Image", "Sprite"), c.Badge ? "rounded:85" : "rounded:59");
    // Rage once: a second grant would speed the ride up once more.
    const double base = 5.0;
    // One grant gives 5.0 * 1.3 = 6.5; a second would give 8.45, far outside the tolerance.
    EXPECT_NEAR(r.Field("Player", "Player", "_followSpeed").get<double>(),
                c.Rage ? base * 1.3 : base, 1e-3);
  }
}

// Here the loss is a real one: the player is defeated, the lose screen opens and its retry raises
// the count. No driver step sets it, so the whole way from defeat to offer is covered.
TEST(RageOffer, ALossAndARetryFromTheLoseScreenBringTheFreeOfferAtTheNextStartTap) {
  // The registry is shared by the whole process, so the type is registered only if an earlier pass
  // of this test hasn't done it.
  if (TypeRegistry::Global().Find(std::type_index(typeid(DefeatFirstAttempt))) == nullptr) {
    TypeRegistry::Global()
        .Register<DefeatFirstAttempt>("DefeatFirstAttempt")
        .Field("After", &DefeatFirstAttempt::After);
  }
  GameRun run;
  LevelParts parts;
  parts.Extra.push_back({{"id", "Defeat"},
                         {"name", "Defeat"},
                         {"components", json::array({{{"type", "DefeatFirstAttempt"},
                                                      {"fields", {{"After", 5.5}}}}})}});
  // Defeated at 5.5 s (the first five seconds are safe), the lose screen a second later, its
  // retry two seconds after that; the retried level's start tap, then the free rage.
  const json script =
      json::array({Press(kStartTap), Lift(kStartTap + 0.1), Click(9.2, "Hud/LosePanel/RetryButton"),
                   Press(10.0), Lift(10.1), Click(11.0, kRageAccept)});
  // The retry is pressed at 9.2, after the 8.5 s at which its button begins to slide in (5.5 + 1 +
  // 2). The second start tap at 10.0 then falls in the reloaded level.
  const RunReport r = Launch(run, parts, Progress(3, {{"RageUsed", 0}}), 12.0, script);
  // The same scene twice: a loss reloads the level and doesn't move the progress on.
  EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Popup3", "Popup3"}));
  EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "DeathCount"), 1);
  EXPECT_EQ(r.Pref("RageUsed"), 1);
  EXPECT_EQ(r.Field("Level", "GameController", "RageMode"), true);
  EXPECT_TRUE(Rewarded(r, "RageMode").empty()) << "the first one is free";
  const std::vector<double> starts = StartTimes(r);
  ASSERT_EQ(starts.size(), 2u) << "the first attempt, then the retried one";
  // The choice at 11.0 plus the 0.3 s wait.
  EXPECT_NEAR(starts[1], 11.3, 0.02);
}

// Nothing is pressed after the start tap and the run stops at 1.6, so the report shows the offer
// while it is still open.
TEST(RageOffer, TheOfferIsOnScreenWithItsDimmerWhileThePlayerChooses) {
  GameRun run;
  LevelParts parts;
  parts.Steps = {"0.1 deaths 1"};
  const RunReport r = Launch(run, parts, Progress(3, {{"RageUsed", 1}}), 1.6,
                             json::array({Press(kStartTap), Lift(kStartTap + 0.1)}));
  EXPECT_TRUE(r.ActiveInHierarchy(kRage + std::string("/RagePanel")));
  EXPECT_EQ(r.Field(kRage + std::string("/RageBackground"), "Image", "enabled"), true);
  EXPECT_NEAR(r.Field(kRage + std::string("/RageBackground"), "Image", "Color")[3].get<double>(),
              0.6, 1e-4);
  // The home position is the one the pop-up stored for its panel, so the check holds wherever the
  // prefab puts it.
  const json home = r.Field(kRage, "RageModePopup", "_popupPanelPos");
  const json at = r.Object(kRage + std::string("/RagePanel"))->at("position");
  EXPECT_NEAR(at[1].get<double>(), home[1].get<double>(), 1e-3) << "slid home in half a second";
  EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), false)
      << "the level waits for the choice";
}

constexpr const char* kBonus = "Hud/BonusMiniGamePanel";

// A bonus level at level 2 whose player picked up `coins` coins and finished at 0.5 s, with the
// pointer held at `x` (its sweep switched off).
RunReport PlayBonus(GameRun& run, int coins, double x, const json& script, double seconds) {
  LevelParts parts;
  parts.Controller = {{"IsBonusLevel", true}};
  parts.Steps = {"0.2 coins " + std::to_string(coins), "0.5 finish"};
  // Fixes the pointer at `x`, so the multiplier depends on the case and not on the moment of the
  // press.
  parts.HudOverrides = json::array({{{"target", "BonusMiniGamePanel/Pointer"},
                                     {"position", {x, 0, 0}},
                                     {"fields", {{"Animator", {{"Controller", ""}}}}}}});
  // The 100 saved here is the base of the payment checks: a reward of 750 has to leave 850 in
  // Money.
  return Launch(run, parts, Progress(2, {{"Money", 100}, {"Keys", 3}}), seconds, script);
}

// Counts the objects listed in the report whose path begins with the coin's name; rfind with
// position 0 is a prefix test. The run has to end before the next level replaces the scene.
std::size_t CoinsFlown(const RunReport& r) {
  std::size_t n = 0;
  for (const json& o : r.Report["objects"]) {
    const std::string path = o["path"].get<std::string>();
    if (path.rfind(std::string(kBonus) + "/BonusCoin", 0) == 0) ++n;
  }
  return n;
}

// Each case runs twice: once without a press, to read what the buttons promise, and once with the
// claim, to see that the promise is paid.
TEST(BonusMiniGame, TheClaimPaysTheMultiplierUnderThePointer) {
  struct Case {
    double X;
    // The borders tried are 50 for x5, -155 for x4 and 260 for x3. One step further, 261 already
    // gives x2.
    int Multiplier;
  };
  // Inside the zones and on their borders, which belong to the inner zone.
  for (const Case& c : {Case{40, 5}, Case{-200, 3}, Case{300, 2}, Case{50, 5}, Case{-155, 4},
                        Case{260, 3}, Case{261, 2}}) {
    SCOPED_TRACE("x = " + std::to_string(c.X));
    GameRun run;
    // Looked at before the claim, then claimed; the run ends before the next level.
    const RunReport before = PlayBonus(run, 10, c.X, json::array(), 2.0);
    // Ten coins are worth 150 here, so x = -155 with its x4 has to read "Claim600".
    EXPECT_EQ(
        before.Field(kBonus + std::string("/ClaimButton/ClaimButtonLabel/ClaimButtonLabelFace"),
                     "Text", "Text"),
        "Claim" + std::to_string(150 * c.Multiplier));
    EXPECT_EQ(before.Field(kBonus, "BonusMiniGamePanel", "_money"), 150);
    // The refusal offers the plain 150 whatever the pointer shows.
    EXPECT_EQ(
        before.Field(kBonus + std::string("/BonusNoThanks/BonusNoThanksLabel"), "Text", "Text"),
        "150 Is enough");
    EXPECT_FALSE(before.ActiveInHierarchy("Hud/WinPanel")) << "no win screen on a bonus level";
    // A run of its own with freshly seeded progress, so the payment is measured from 100 again.
    GameRun claim;
    const RunReport r = PlayBonus(
        claim, 10, c.X, json::array({Click(2.0, kBonus + std::string("/ClaimButton"))}), 5.0);
    // For x = 40 this is 100 + 150 * 5 = 850.
    EXPECT_EQ(r.Pref("Money"), 100 + 150 * c.Multiplier);
    EXPECT_EQ(r.Pref("Level"), 3);
    EXPECT_EQ(Rewarded(r, "BonusMiniGame").size(), 1u);
  }
}

// The first press decides. The second comes while the other button can still be reached, and must
// add neither money nor another level load.
TEST(BonusMiniGame, APressOnTheOtherButtonAfterAChoicePaysNothingMore) {
  struct Case {
    const char* Name;
    std::string First, Second;
    int Paid;
    // Counted from the first press, so a second press that restarted the wait would show as a late
    // load.
    double LoadsAfterPress;
  };
  // Refusing is still on screen for half a second after a claim; claiming is for a moment
  // after a refusal, as it slides away.
  for (const Case& c : {Case{"claim, then refuse", "/ClaimButton", "/BonusNoThanks", 750, 2.35},
                        Case{"refuse, then claim", "/BonusNoThanks", "/ClaimButton", 150, 2.6}}) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    const double press = 3.0;
    // The run lasts 4 s past the press, well beyond the latest load at 2.6, so a second load would
    // still be seen.
    const RunReport r = PlayBonus(
        run, 10, 40,
        json::array({Click(press, kBonus + c.First), Click(press + 0.2, kBonus + c.Second)}),
        press + 4.0);
    const std::vector<json> loads = r.Events("sceneLoaded");
    // The three loads are Boot, the bonus level and the next level. The assertion also guards
    // loads[2] below.
    ASSERT_EQ(loads.size(), 3u) << "the next level once";
    EXPECT_NEAR(loads[2]["t"].get<double>() - press, c.LoadsAfterPress, 0.02);
    // Paying both choices would leave 100 + 750 + 150 = 1000 instead of 850 or 250.
    EXPECT_EQ(r.Pref("Money"), 100 + c.Paid);
    EXPECT_EQ(r.Pref("Level"), 3);
  }
}

TEST(BonusMiniGame, RefuseAndClaimFlyTheirCoinsAndLoadTheNextLevelOnTime) {
  struct Case {
    const char* Name;
    int Coins;
    bool Claim;
    const char* Ads;
    std::string Reward;
    // The number of coins doesn't grow with the reward: the refused 150 sends 15 and the claimed
    // 750 sends 7. With nothing to pay none fly, and the next level comes sooner, after 1.1 s
    // instead of 2.6 s for a refusal.
    std::size_t Flown;
    double LoadsAfterPress;
    int Paid;
  };
  const double press = 3.0;
  // The claim's video comes 0.5 s after the press; its outcome does not change the payment.
  for (const Case& c :
       {Case{"refuse 150", 10, false, "success", "YOUR REWARD 150", 15, 2.6, 150},
        Case{"claim 150 at x5", 10, true, "success", "YOUR REWARD 750", 7, 2.35, 750},
        Case{"claim 150 at x5, video failed", 10, true, "fail", "YOUR REWARD 750", 7, 2.35, 750},
        Case{"refuse nothing", 0, false, "success", "YOUR REWARD 0", 0, 1.1, 0},
        Case{"claim nothing", 0, true, "none", "YOUR REWARD 0", 0, 1.6, 0}}) {
    SCOPED_TRACE(c.Name);
    const std::string button = kBonus + std::string(c.Claim ? "/ClaimButton" : "/BonusNoThanks");
    // This run is stopped 1.05 s after the press because the quickest case loads the next level at
    // 1.1 s; any later and the panel would be gone.
    GameRun watch;
    // Just before the next level: the reward line and the coins in the air.
    const RunReport during =
        PlayBonus(watch, c.Coins, 40, json::array({Click(press, button)}), press + 1.05);
    EXPECT_EQ(during.Field(kBonus + std::string("/YourReward/YourRewardFace"), "Text", "Text"),
              c.Reward);
    EXPECT_TRUE(during.ActiveInHierarchy(kBonus + std::string("/YourReward/YourRewardFace")));
    EXPECT_EQ(CoinsFlown(during), c.Flown);
    // Applies to claims only. After a refusal the button may still be on its way out, so that case
    // passes whatever its state.
    EXPECT_FALSE(during.ActiveInHierarchy(kBonus + std::string("/BonusNoThanks")) && c.Claim)
        << "refusing is over";
    GameRun run;
    // A second run plays on past the load, with the same button pressed again 0.1 s later. For a
    // claim that is before its video at 0.5 s, so a repeated press could still ask twice.
    const RunReport r =
        PlayBonus(run, c.Coins, 40, json::array({Click(press, button), Click(press + 0.1, button)}),
                  press + 3.5);
    const std::vector<json> loads = r.Events("sceneLoaded");
    ASSERT_EQ(loads.size(), 3u) << "boot, the bonus level, the next level";
    EXPECT_EQ(loads[2]["name"], "Popup3");
    // The claim of 150 loads at 2.35 s with a paid and with a failed video alike.
    EXPECT_NEAR(loads[2]["t"].get<double>() - press, c.LoadsAfterPress, 0.02);
    EXPECT_EQ(r.Pref("Money"), 100 + c.Paid);
    EXPECT_EQ(r.Pref("Level"), 3);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "DeathCount"), 0);
    EXPECT_EQ(Rewarded(r, "BonusMiniGame").size(), c.Claim ? 1u : 0u);
  }
}

constexpr const char* kRate = "Hud/RatePanel";
// Ends in a slash, so the names of the stars and buttons are appended directly.
constexpr const char* kRateStars = "Hud/RatePanel/RatePopUp/";

// No press is needed: the request opens by itself as the level comes up. By the end of the run, at
// 1.0 s, it has to stand at its home position.
TEST(RatingPopUp, OpensOnLevelSixWithFiveStarsAndSubmitUsable) {
  GameRun run;
  const RunReport r = Launch(run, LevelParts{}, Progress(6), 1.0, json::array());
  EXPECT_TRUE(r.ActiveInHierarchy(kRate));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.Field(kRateStars + std::string("Star") + std::to_string(i), "Image", "Sprite"),
              "icon:star")
        << i;
  }
  EXPECT_EQ(r.Field(kRate, "RateGamePanel", "_currentStarCount"), 5);
  EXPECT_EQ(r.Field(kRateStars + std::string("RateSubmitButton"), "Button", "Interactable"), true);
  const json home = r.Field(kRate, "RateGamePanel", "_popUpPanelPos");
  EXPECT_NEAR(r.Object("Hud/RatePanel/RatePopUp")->at("position")[1].get<double>(),
              home[1].get<double>(), 1e-3);
}

// Each case presses its way out of the pop-up, then taps to start the level. Afterwards the same
// saved data is played again, to see that the answer was remembered.
TEST(RatingPopUp, StarsAndTheTwoWaysOutAskOnceAndReviewOnlyGoodRatings) {
  struct Case {
    const char* Name;
    std::vector<std::string> Presses;
    // Four stars is the lowest rating that asks for a review; three stars closes the pop-up
    // without one.
    bool Review;
    int LitStars;
  };
  for (const Case& c : {Case{"five stars submitted", {"RateSubmitButton"}, true, 5},
                        Case{"three stars submitted", {"Star3", "RateSubmitButton"}, false, 3},
                        Case{"four stars submitted", {"Star4", "RateSubmitButton"}, true, 4},
                        Case{"one star submitted", {"Star1", "RateSubmitButton"}, false, 1},
                        Case{"later", {"RateLaterButton"}, false, 5},
                        Case{"submit pressed again as it slides away",
                             {"RateSubmitButton", "RateSubmitButton"},
                             true,
                             5}}) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    json script = json::array();
    double t = 1.0;
    // Presses are 0.1 s apart, so the repeated submit at 1.1 lands while the panel is still
    // sliding away from the first at 1.0.
    for (const std::string& p : c.Presses) {
      script.push_back(Click(t, kRateStars + p));
      t += 0.1;
    }
    // Then the start tap works.
    script.push_back(Press(2.5));
    script.push_back(Lift(2.6));
    const RunReport r = Launch(run, LevelParts{}, Progress(6), 3.5, script);
    EXPECT_EQ(r.Events("reviewRequested").size(), c.Review ? 1u : 0u);
    // Saved for the later button too, so putting it off also ends the asking.
    EXPECT_EQ(r.Pref("RateDone"), 1);
    EXPECT_FALSE(r.ActiveInHierarchy(kRate)) << "closed";
    EXPECT_EQ(r.Field("Hud", "GameUI", "_isPopUpShowed"), false);
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), true);
    // The stars are read after the pop-up has closed; the report also lists inactive objects, so
    // their last sprites are still there. Pressing Star3 leaves three lit.
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
      lit += r.Field(kRateStars + std::string("Star") + std::to_string(i), "Image", "Sprite") ==
             "icon:star";
    EXPECT_EQ(lit, c.LitStars);
    // The next time level 6 comes round, nothing is asked.
    const RunReport again = run.Run({"--seconds", "1"}, json::array());
    // The second run reads the progress the first one saved, since Seed isn't called again. The
    // level is still 6, so only the saved answer keeps the pop-up closed.
    EXPECT_FALSE(again.ActiveInHierarchy(kRate));
  }
}

constexpr const char* kSkinOffer = "Hud/ChangeEnemySkinPopup";
constexpr const char* kHearts = "Player/Huggy Hearts";

// A loss is counted in each case, so a rage offer is due as well. That makes the order visible:
// where the skin is offered it takes the place of rage, and at level 2 rage comes through.
TEST(HuggyOffer, TheStartTapOfALaterHuggyLevelOffersTheSkinBeforeTheRageOffer) {
  struct Case {
    const char* Name;
    int Level;
    // Never null, as its first character is read to tell whether there is a press.
    const char* Press;  // empty: none
    bool Offered, Huggy;
  };
  for (const Case& c : {Case{"declined", 3, "SkinOfferNoThanks", true, false},
                        Case{"accepted", 5, "SkinOfferFight", true, true},
                        Case{"level 2 forces it and offers rage instead", 2, "", false, true}}) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    LevelParts parts;
    // Marks the level itself; the saved level number then decides between the offer and the forced
    // skin.
    parts.Controller = {{"IsHuggyLevel", true}};
    parts.Steps = {"0.1 deaths 1"};
    json script = json::array({Press(kStartTap), Lift(kStartTap + 0.1)});
    if (*c.Press != '\0')
      script.push_back(Click(1.6, kSkinOffer + std::string("/SkinOfferPanel/") + c.Press));
    const RunReport r = Launch(run, parts, Progress(c.Level), 3.0, script);
    // Offered also tells whether the level is running at the end. The skin offer was answered at
    // 1.6, while the rage offer of level 2 gets no answer and still holds the level back.
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), c.Offered);
    if (c.Offered) {
      ASSERT_EQ(StartTimes(r).size(), 1u);
      // The same 0.3 s after the choice as for the rage offer: 1.6 + 0.3.
      EXPECT_NEAR(StartTimes(r)[0], 1.9, 0.02);
      EXPECT_FALSE(r.ActiveInHierarchy(kSkinOffer));
      EXPECT_FALSE(r.ActiveInHierarchy(kRage + std::string("/RagePanel")))
          << "the skin offer comes instead";
    } else {
      EXPECT_TRUE(r.ActiveInHierarchy(kRage + std::string("/RagePanel")));
    }
    // The player's hearts are the mark of huggy mode.
    EXPECT_EQ(r.ActiveInHierarchy(kHearts), c.Huggy);
  }
}

// The boosters come up without a tap. After the choice the script taps to start, which also proves
// that the closed panel no longer holds the level back.
TEST(StartBoosters, BoosterOneHandsOverTheThrowingWeaponAndTheOthersOnlyClose) {
  struct Case {
    const char* Name;
    std::vector<std::string> Presses;  // 0.1 s apart
    // Taken from the first press: in the last case booster 1 is pressed second, 0.1 s after
    // booster 0, and must not hand over the weapon.
    bool Throwing;
  };
  for (const Case& c :
       {Case{"booster 1", {"Booster1"}, true}, Case{"booster 0", {"Booster0"}, false},
        Case{"booster 2", {"Booster2"}, false}, Case{"no thanks", {"BoostersNoThanks"}, false},
        Case{"booster 0, then 1 as it slides away", {"Booster0", "Booster1"}, false}}) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    json script = json::array();
    // The presses fall at 1.8 and 1.9, and the start tap waits until 2.8, when the panel has gone.
    double t = 1.8;
    for (const std::string& p : c.Presses) {
      script.push_back(Click(t, "Hud/StartBoostersPanel/" + p));
      t += 0.1;
    }
    script.push_back(Press(2.8));
    script.push_back(Lift(2.9));
    // The offer comes on level 4, 9, 14...
    const RunReport r = Launch(run, LevelParts{}, Progress(9), 3.5, script);
    EXPECT_FALSE(r.ActiveInHierarchy("Hud/StartBoostersPanel"));
    EXPECT_EQ(r.Field("Player", "Player", "Weapon"), c.Throwing ? "Throwable" : "Bat");
    // The throwing weapon brings its own tutorial, which takes the place of the one for the bat.
    EXPECT_EQ(r.ActiveInHierarchy("Hud/ThrowTutorialPanel"), c.Throwing);
    if (c.Throwing) {
      EXPECT_FALSE(r.ActiveInHierarchy("Hud/BatTutorialPanel"));
    }
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), true) << "then the start tap works";
  }
}

// The levels that offer leave 4 when divided by 5: 4 and 14 do, 3 and 5 don't. A knife level gets
// no offer even at level 4.
TEST(StartBoosters, OfferedEveryFifthBatLevelFromTheFourth) {
  struct Case {
    int Level;
    bool Knife, Offered;
  };
  for (const Case& c : {Case{3, false, false}, Case{4, false, true}, Case{5, false, false},
                        Case{14, false, true}, Case{4, true, false}}) {
    GameRun run;
    LevelParts parts;
    parts.Controller = {{"KnifeLevel", c.Knife}};
    const RunReport r = Launch(run, parts, Progress(c.Level), 1.5, json::array());
    // Nothing is pressed, so an offered panel is still open when the run ends at 1.5 s. A booster
    // inside it is checked, which needs both the panel and its content to be active.
    EXPECT_EQ(r.ActiveInHierarchy("Hud/StartBoostersPanel/Booster1"), c.Offered)
        << "level " << c.Level;
  }
}

// An ads service whose answers the test gives, as often and as late as it likes.
class HeldAds final : public AdsService {
 public:
  // One callback for each video asked for, in order. They stay here after being called, so a test
  // can call the same one again.
  std::vector<std::function<void(bool)>> Answers;
  void ShowRewardedVideo(const std::string&, std::function<void(bool)> onResult) override {
    // Only stored: no answer comes until the test calls it, which may be after the offer has been
    // destroyed.
    Answers.push_back(onResult);
  }
  void ShowInterstitial(const std::string&, bool) override {}
  void TrackLevelStart(std::int32_t, const std::string&, const std::string&) override {}
  void TrackLevelComplete(std::int32_t, const std::string&, const std::string&) override {}
  void TrackLevelFail(std::int32_t, const std::string&, const std::string&) override {}
  void Poll() override {}
};

// Replaces the adverts and the haptics for one test, so that the test decides when a video
// answers. The other services stay as they were.
class RageVideo : public ComponentTest {
 protected:
  RageVideo() : _saved(Services::Current()) {
    ServiceSet set = _saved;
    // The set points at members of this fixture, so it is valid only while the fixture lives.
    set.Ads = &ads;
    set.Haptics = &haptics;
    Services::Use(set);
  }
  // Puts the earlier services back before the members are destroyed, so no later test is left with
  // pointers to them.
  ~RageVideo() override { Services::Use(_saved); }

  HeldAds ads;
  // Declared before the haptics, which are built from it; members are constructed in the order
  // they are declared.
  EventLog events;
  DesktopHapticsService haptics{events};

 private:
  ServiceSet _saved;
};

TEST_F(RageVideo, AnAnswerThatComesTwiceOrLateGrantsRageOnce) {
  struct Case {
    const char* Name;
    // One frame answers before the level has started; 60 and 90 frames are for answers after the
    // offer has closed.
    int FramesBeforeAnswer;  // the offer is gone after 0.4 s, the level started after 0.3 s
    int Answers;
  };
  for (const Case& c : {Case{"at once, twice", 1, 2}, Case{"late, twice", 60, 2},
                        Case{"late, three times", 90, 3}}) {
    SCOPED_TRACE(c.Name);
    // The cases share one fixture, so old callbacks are dropped; otherwise Answers[0] would belong
    // to the case before.
    ads.Answers.clear();
    const Rig rig = MakeRig();
    // Read before any grant, so the check at the end compares with the rig's own speed and not
    // with a fixed number.
    const float base = std::get<float>(Get(*rig.Hands, "_followSpeed"));
    GameObject& offer = Make("Offer");
    RageModePopup& popup = offer.AddComponent<RageModePopup>();
    Frames(1);
    // With true the offer is the one that costs a video, so the click below has to ask for exactly
    // one.
    popup.ShowRageModePopup(true);
    popup.EnableRageModeClick();
    ASSERT_EQ(ads.Answers.size(), 1u);
    Frames(c.FramesBeforeAnswer);
    for (int i = 0; i < c.Answers; ++i) ads.Answers[0](true);
    // Gives the early case time to get through its 0.3 s wait, so each case can expect a started
    // level.
    Frames(30);
    EXPECT_TRUE(rig.Controller->IsGame()) << "started";
    EXPECT_TRUE(rig.Controller->RageMode);
    // Twice would be 1.3 * 1.3 = 1.69 times the base.
    EXPECT_NEAR(std::get<float>(Get(*rig.Hands, "_followSpeed")), base * 1.3f, 1e-4) << "rage once";
    // The offer, the controller and the player are removed, and a frame passes, before the next
    // case builds its own rig.
    world.Destroy(offer);
    world.Destroy(rig.Controller->GetGameObject());
    world.Destroy(rig.Hands->GetGameObject());
    Frames(1);
  }
}

// The offer is destroyed between the request and the answer. The callback must then cope with a
// pop-up that no longer exists and leave the controller as it was.
TEST_F(RageVideo, AnAnswerForAnOfferThatIsGoneChangesNothing) {
  const Rig rig = MakeRig();
  GameObject& offer = Make("Offer");
  RageModePopup& popup = offer.AddComponent<RageModePopup>();
  Frames(1);
  popup.ShowRageModePopup(true);
  popup.EnableRageModeClick();
  world.Destroy(offer);
  Frames(2);
  // at() throws if no video was asked for, so the test can't pass without an answer being given.
  ads.Answers.at(0)(true);
  EXPECT_FALSE(rig.Controller->RageMode);
}

// The game's boot scene's loading screen over a boot scene of test levels.
json BootWithLoadingScreen(const std::vector<std::string>& names) {
  // Takes only the loading screen from the game's boot scene and keeps the list of test levels. If
  // the game's scene had no such object, the result would be a plain boot scene, and the test
  // below would stop at its null check.
  std::ifstream in(std::string(GAME_ASSETS) + "/scenes/Boot.json");
  std::stringstream text;
  text << in.rdbuf();
  json boot = BootScene(names);
  const json game = json::parse(text.str());
  for (const json& o : game["objects"]) {
    if (o.value("id", "") == "LoadingScreen") boot["objects"].push_back(o);
  }
  return boot;
}

TEST(LoadingScreen, TheBarFillsOverThreeSecondsAndIsFullFromTheThirdOn) {
  struct Case {
    double Seconds;
    // The seconds divided by three, up to 1: 0.75 gives 0.25 and 1.5 gives 0.5. At 6.0 the fill is
    // still read as 1, though the screen is off.
    double Fill;
    // At 3.1 the bar is full but the fade runs until 3.3, so the screen still counts as active.
    bool Shown;
  };
  // The screen fades for 0.3 s once full, then is switched off; the level plays beneath it.
  for (const Case& c : {Case{0.75, 0.25, true}, Case{1.5, 0.5, true}, Case{2.5, 2.5 / 3, true},
                        Case{3.1, 1.0, true}, Case{6.0, 1.0, false}}) {
    GameRun run;
    run.WriteScene("Level1", LevelScene(LevelParts{}));
    run.WriteScene("Boot", BootWithLoadingScreen({"Level1"}));
    const RunReport r = run.Run({"--seconds", std::to_string(c.Seconds)});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
    // Holds from the shortest run on: at 0.75 s the level is loaded although the bar is only a
    // quarter full.
    EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Level1"}))
        << "the level is not held back";
    ASSERT_NE(r.Object("LoadingScreen/LoadingBarBack/LoadingBarFiller"), nullptr);
    EXPECT_NEAR(r.Field("LoadingScreen/LoadingBarBack/LoadingBarFiller", "Image", "FillAmount")
                    .get<double>(),
                c.Fill, 0.02)
        << c.Seconds;
    EXPECT_EQ(r.ActiveInHierarchy("LoadingScreen"), c.Shown) << c.Seconds;
  }
}

TEST(SwipeHint, TheBatRidingThroughTheHintShowsTheLineAndTheFinger) {
  GameRun run;
  LevelParts parts;
  // A trigger, so the ride passes through it. It is one metre deep around z = 12, from 11.5 to
  // 12.5.
  json box = {{"type", "BoxCollider"}, {"fields", {{"IsTrigger", true}, {"Size", {8, 4, 1}}}}};
  // The finger is referred to twice, once as the object to show and once for the Animator it
  // carries.
  json guide = {{"type", "GuideShow"},
                {"fields",
                 {{"_line", {{"ref", "Hud/SwipeGuide/GuideLine"}}},
                  {"_finger", {{"ref", "Hud/SwipeGuide/GuideFinger"}}},
                  {"_fingerAnimation", {{"ref", "Hud/SwipeGuide/GuideFinger"}}}}}};
  parts.Extra.push_back({{"id", "Hint"},
                         {"name", "Hint"},
                         {"position", {0, 1.2, 12}},
                         {"components", json::array({box, guide})}});
  struct Case {
    double Seconds;
    bool Shown;
  };
  // Five metres a second from the start tap: the hands reach the volume after two seconds or so.
  for (const Case& c : {Case{1.5, false}, Case{4.5, true}}) {
    // With the tap at 0.8, the player has ridden about 3.5 m at 1.5 s and 18.5 m at 4.5 s, so the
    // two runs end before and beyond the volume. Launch seeds the progress anew for each.
    const RunReport r = Launch(run, parts, Progress(2), c.Seconds,
                               json::array({Press(kStartTap), Lift(kStartTap + 0.1)}));
    EXPECT_EQ(r.ActiveInHierarchy("Hud/SwipeGuide/GuideLine"), c.Shown) << c.Seconds;
    EXPECT_EQ(r.ActiveInHierarchy("Hud/SwipeGuide/GuideFinger"), c.Shown) << c.Seconds;
    EXPECT_EQ(r.Field("Hud/SwipeGuide/GuideFinger", "Animator", "enabled"), c.Shown) << c.Seconds;
  }
}

// A separate name is needed because GoogleTest doesn't let TEST and TEST_F share a suite name, and
// SwipeHint is already used with TEST.
class SwipeHintPass : public ComponentTest {};

// Calls the trigger handler directly, without physics, so the order of the passes is exact: an
// enemy's part, the bat, then the bat again.
TEST_F(SwipeHintPass, OnlyTheBatsFirstPassShowsTheHint) {
  GameObject& hintObject = Make("Hint");
  BoxCollider& volume = hintObject.AddComponent<BoxCollider>();
  (void)volume;
  GuideShow& hint = hintObject.AddComponent<GuideShow>();
  GameObject& line = Make("Line");
  GameObject& finger = Make("Finger");
  Animator& animation = finger.AddComponent<Animator>();
  // All three start switched off, so that anything found on later was switched on by the hint.
  animation.SetEnabled(false);
  line.SetActive(false);
  finger.SetActive(false);
  Set(hint, "_line", Obj(&line));
  Set(hint, "_finger", Obj(&finger));
  Set(hint, "_fingerAnimation", Obj(&animation));
  // The two visitors both carry a BoxCollider and differ in "EnemyBone" and "Bat", which is what
  // the hint has to go by.
  GameObject& enemyPart = Make("Hand", nullptr, "EnemyBone");
  GameObject& bat = Make("Bat", nullptr, "Bat");
  Collider& other = enemyPart.AddComponent<BoxCollider>();
  Collider& batCollider = bat.AddComponent<BoxCollider>();
  Frames(1);

  hint.OnTriggerEnter(other);
  EXPECT_FALSE(line.ActiveSelf()) << "only the bat shows it";
  // Also shows that the enemy's pass didn't use up the hint, which appears only once.
  hint.OnTriggerEnter(batCollider);
  EXPECT_TRUE(line.ActiveSelf());
  EXPECT_TRUE(finger.ActiveSelf());
  EXPECT_TRUE(animation.Enabled());
  // Put away by something else; the bat's second pass leaves it so.
  line.SetActive(false);
  // The line and the animation are put away by hand, so a second showing would be noticed on
  // either of them.
  animation.SetEnabled(false);
  hint.OnTriggerEnter(batCollider);
  EXPECT_FALSE(line.ActiveSelf());
  EXPECT_FALSE(animation.Enabled());
}

}  // namespace
}  // namespace klonkeroo::test
