// The skin shop in headless levels with the game's HUD: opened from the skin button, the price
// against the money, the draw and its shuffle, the rewarded unlock, equipping on bat and
// throwing levels, and closing and reopening (on the last tab, and in the middle of a shuffle).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

// Logs "lit <entry> <game time>" each time one of `Marks` (the shuffle highlights of a tab)
// switches on.
class HighlightWatch : public Component {
 public:
  // Filled from the scene that Launch writes. The position of a mark is the number logged after
  // "lit", and Launch lists the marks in bat entry order.
  std::vector<Ref<GameObject>> Marks;

  void Update() override {
    // Sizes the memory to the marks on the first update and changes nothing after that. New places
    // start as dark, so a mark already on at the first update is logged too.
    _lit.resize(Marks.size(), false);
    for (std::size_t i = 0; i < Marks.size(); ++i) {
      const GameObject* mark = Marks[i].Get();
      // A missing object counts as dark. ActiveSelf ignores the parents, so hiding and showing the
      // whole shop around a lit mark is not taken for a new lighting.
      const bool lit = mark != nullptr && mark->ActiveSelf();
      if (lit && !_lit[i])
        Debug::Log("lit " + std::to_string(i) + " " + std::to_string(Time::GameTimeExact()));
      _lit[i] = lit;
    }
  }

 private:
  // What each mark was at the previous update, which is what lets Update log the switch from dark
  // to lit once instead of logging on every frame.
  std::vector<bool> _lit;
};

namespace {

const std::string kShop = "Hud/ShopPanel";
const std::string kBuy = kShop + "/BuyButton";
const std::string kVideo = kShop + "/VideoButton";
const std::string kBack = kShop + "/BackButton";
const std::string kOpen = "Hud/SkinButton";

// One step of a run's script: at `t` seconds, click the object at path `target`. Two steps with
// the same time are used below for two clicks in one frame.
json At(double t, const std::string& target) {
  return {{"t", t}, {"click", target}};
}

// Entries count from 0 but the object names count from 1, so entry 2 gives "Bat 3 Blue". The entry
// must be 0 to 8, as it indexes the name table directly.
std::string BatButton(int entry) {
  static const char* const names[] = {"Wood", "Red",  "Blue", "Green", "Black",
                                      "Pink", "Gold", "Neon", "Lava"};
  return kShop + "/MainPanel/BatGrid/Bat " + std::to_string(entry + 1) + " " + names[entry];
}
// Same numbering as BatButton: entry 2 gives "Hand 3 Boxing", and the entry must be 0 to 8.
std::string HandButton(int entry) {
  static const char* const names[] = {"Skin", "Glove",   "Boxing", "Robot", "Zombie",
                                      "Tan",  "Crystal", "Golden", "Shadow"};
  return kShop + "/MainPanel/HandGrid/Hand " + std::to_string(entry + 1) + " " + names[entry];
}

// Saved progress of a player on level 2 with `money`, owning skin 1 of every family and the
// entries listed in `owned` ("OpenBatSkin3" and the like).
std::map<std::string, int> Progress(int money, const std::vector<std::string>& owned = {}) {
  // The two kinds of key count differently: "BatSkin" holds an entry from 0, while the ownership
  // key for that entry ends in the entry plus one. So BatSkin 0 goes with OpenBatSkin1.
  // AdditionalPrice 0 keeps the price at 500 in the tests that buy.
  std::map<std::string, int> p = {
      {"Level", 2},        {"Money", money},      {"StartPrice", 500},  {"AdditionalPrice", 0},
      {"OpenBatSkin1", 1}, {"OpenTrailSkin1", 1}, {"OpenHandSkin1", 1}, {"BatSkin", 0},
      {"TrailSkin", 0},    {"HandSkin", 0},       {"Update072", 1},     {"Update081", 1}};
  // Assigning through the map makes a key that is already present, or listed twice, harmless.
  for (const std::string& key : owned) p[key] = 1;
  return p;
}

// Every bat entry 0-5 owned except those listed.
std::vector<std::string> BatsOwnedExcept(const std::set<int>& locked) {
  std::vector<std::string> owned;
  for (int i = 0; i < 6; ++i) {
    // With {3} locked this lists OpenBatSkin1, 2, 3, 5 and 6. Entries 6 to 8 are not listed at
    // all, so they stay unowned whatever is locked.
    if (locked.count(i) == 0) owned.push_back("OpenBatSkin" + std::to_string(i + 1));
  }
  return owned;
}

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    // The registry is global and outlives a single test, so the type is registered only if an
    // earlier test in the same process has not done so.
    if (registry.Find(std::type_index(typeid(HighlightWatch))) == nullptr) {
      registry.Register<HighlightWatch>("HighlightWatch").Field("Marks", &HighlightWatch::Marks);
    }
  }

  // Builds the scenes, seeds the save, plays the script for `seconds` and returns the report.
  // `ads` picks how the runner answers a video, and `controller` overrides fields of the level's
  // controller. A run that exits with an error code or reports error events fails the calling test
  // here, so the tests need not check that themselves.
  RunReport Launch(GameRun& run, const std::map<std::string, int>& progress, double seconds,
                   const json& script, const std::string& ads = "success",
                   json controller = json::object()) {
    LevelParts parts;
    parts.GameHud = true;
    parts.TrackLength = 200;
    parts.FinishAt = 250;
    parts.Controller = std::move(controller);
    // References to the nine bat highlights in entry order, so "lit 4" in the log means bat entry
    // 4.
    json marks = json::array();
    for (int i = 0; i < 9; ++i)
      marks.push_back({{"ref", "Hud/Shop/BatSkin" + std::to_string(i) + "Random"}});
    parts.Extra.push_back({{"id", "Watch"},
                           {"name", "Watch"},
                           {"components", json::array({{{"type", "HighlightWatch"},
                                                        {"fields", {{"Marks", marks}}}}})}});
    run.WriteScene("Shop1", LevelScene(parts));
    // Two identical levels, because the seeded save is on level 2: the boot scene then loads
    // Shop2, as the restart test below confirms.
    run.WriteScene("Shop2", LevelScene(parts));
    run.WriteScene("Boot", BootScene({"Shop1", "Shop2"}));
    run.Seed(progress);
    RunReport r = run.Run({"--seconds", std::to_string(seconds), "--ads", ads}, script);
    // EXPECT rather than ASSERT, since a fatal gtest assertion can only be used in a function that
    // returns void. The report is therefore returned even after a failure.
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
    return r;
  }

  // Gives entries counted from 0, in rising order. The reopening test compares the whole list and
  // depends on that order.
  static std::vector<int> OwnedBats(const RunReport& r) {
    std::vector<int> owned;
    for (int i = 0; i < 9; ++i) {
      if (r.Pref("OpenBatSkin" + std::to_string(i + 1)) != 0) owned.push_back(i);
    }
    return owned;
  }

  // The highlights of the bat tab in the order they lit, with the game time of each.
  static std::vector<std::pair<int, double>> Lit(const RunReport& r) {
    std::vector<std::pair<int, double>> lit;
    for (const std::string& line : r.LogsStartingWith("lit ")) {
      // The prefix "lit " is four characters long, so the search from 4 finds the space after the
      // entry. "lit 3 2.06" splits into entry 3 and time 2.06.
      const std::size_t space = line.find(' ', 4);
      lit.emplace_back(std::stoi(line.substr(4, space - 4)), std::stod(line.substr(space + 1)));
    }
    return lit;
  }

  static std::vector<json> Rewarded(const RunReport& r) { return r.Events("rewarded"); }
};

TEST_F(ShopTest, TheSkinButtonOpensTheShopOnTheBatTabWithTheSavedMoneyAndPrice) {
  GameRun run;
  // The run ends 1.5 s after the click, which leaves the opening animations time to finish before
  // the report is taken.
  const RunReport r = Launch(run, Progress(730), 2.0, json::array({At(0.5, kOpen)}));
  EXPECT_TRUE(r.ActiveInHierarchy(kShop));
  EXPECT_TRUE(r.ActiveInHierarchy(kShop + "/Background"));
  EXPECT_TRUE(r.ActiveInHierarchy(kShop + "/MainPanel/BatGrid"));
  EXPECT_FALSE(r.ActiveInHierarchy(kShop + "/MainPanel/HandGrid"));
  EXPECT_EQ(r.Field(kShop + "/MoneyPanel/MoneyText", "Text", "Text"), "730");
  EXPECT_EQ(r.Field(kShop + "/BuyButton/Price", "Text", "Text"), "500");
  EXPECT_TRUE(r.ActiveInHierarchy(BatButton(0) + "/Equipped"));
  // Every bat button has popped in and the panels slid home.
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(r.Object(BatButton(i))->at("scale")[0].get<double>(), 1.0, 1e-3) << i;
  // The shop's own record of where the panel belongs, so the check does not depend on the layout's
  // numbers. Index 1 is the height.
  const json home = r.Field(kShop, "ShopManager", "_mainPanelPos");
  EXPECT_NEAR(r.Object(kShop + "/MainPanel")->at("position")[1].get<double>(),
              home[1].get<double>(), 1.0);
  // The hands are put away while the shop is open.
  EXPECT_EQ(r.Field("Player/Play Camera/Hands Origin/Hands Pivot/Grip/Hands Skin",
                    "SkinnedMeshRenderer", "enabled"),
            false);
}

TEST_F(ShopTest, TheHandsComeBackWhenTheShopClosesHoweverSoonAfterOpening) {
  const std::string hands = "Player/Play Camera/Hands Origin/Hands Pivot/Grip/Hands Skin";
  // Closes 0.1, 0.3 and 1.0 s after opening, to cover a close that comes while the shop is still
  // opening as well as one after it has settled.
  for (const double closeAt : {0.6, 0.8, 1.5}) {
    SCOPED_TRACE("closed at " + std::to_string(closeAt));
    GameRun run;
    const RunReport r =
        Launch(run, Progress(0), 2.5, json::array({At(0.5, kOpen), At(closeAt, kBack)}));
    EXPECT_FALSE(r.ActiveInHierarchy(kShop));
    EXPECT_EQ(r.Field(hands, "SkinnedMeshRenderer", "enabled"), true);
  }
}

struct BuyCase {
  const char* Name;
  int Money;
  std::set<int> Locked;  // bat entries 0-5 locked
  // Run times in seconds at which the buy button is clicked.
  std::vector<double> Presses;
  bool Usable;  // the buy button once the shop is open
  int MoneyAfter;
  int NewSkins;
};

TEST_F(ShopTest, BuyingTakesThePriceOnceAndWinsOneLockedBat) {
  // A shuffle takes 2.31 s, so after a press at 1.5 it ends near 3.8: a press at 2.5 falls inside
  // it and one at 4.5 after it. The rows with 1200 can afford two skins, so 700 left means the
  // second press was refused and not merely too dear. The last of them pays twice: 1200 - 500 -
  // 500 = 200.
  const std::vector<BuyCase> cases = {
      {"499 against 500", 499, {1, 2, 3, 4, 5}, {1.5}, false, 499, 0},
      {"500 against 500", 500, {1, 2, 3, 4, 5}, {1.5}, true, 0, 1},
      {"double press, one frame", 1200, {1, 2, 3, 4, 5}, {1.5, 1.5}, true, 700, 1},
      {"second press during the shuffle", 1200, {1, 2, 3, 4, 5}, {1.5, 2.5}, true, 700, 1},
      {"second press after the shuffle", 1200, {1, 2, 3, 4, 5}, {1.5, 4.5}, true, 200, 2},
      {"nothing left to win", 5000, {}, {1.5}, false, 5000, 0},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> owned = BatsOwnedExcept(c.Locked);
    json script = json::array({At(0.5, kOpen)});
    for (double t : c.Presses) script.push_back(At(t, kBuy));
    GameRun run;
    // The button's state before any press.
    const RunReport opened =
        Launch(run, Progress(c.Money, owned), 1.2, json::array({At(0.5, kOpen)}));
    EXPECT_EQ(opened.Field(kBuy, "Button", "Interactable"), c.Usable);
    EXPECT_EQ(opened.ActiveInHierarchy(kBuy + "/Shade"), !c.Usable);

    // The report describes the end of a run, so the presses need a run of their own. It lasts 7.5
    // s because a shuffle started at 4.5 ends near 6.8.
    GameRun played;
    const RunReport r = Launch(played, Progress(c.Money, owned), 7.5, script);
    EXPECT_EQ(r.Pref("Money"), c.MoneyAfter);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Money"), c.MoneyAfter);
    EXPECT_EQ(r.Field(kShop + "/MoneyPanel/MoneyText", "Text", "Text"),
              std::to_string(c.MoneyAfter));
    const std::vector<int> bats = OwnedBats(r);
    // Six bats less the locked ones, plus the wins: with five locked and one won, 6 - 5 + 1 = 2.
    EXPECT_EQ(static_cast<int>(bats.size()), 6 - static_cast<int>(c.Locked.size()) + c.NewSkins);
    for (int entry : bats) EXPECT_LE(entry, 5) << "the shop hands out bats 1-5 only";
    if (c.NewSkins > 0) {
      // The last skin won is equipped, saved and in the hands.
      const int equipped = r.Pref("BatSkin");
      // The equipped bat must be one that was locked at the start. After two wins just the last is
      // equipped, so the first shows in the owned count alone.
      EXPECT_EQ(c.Locked.count(equipped), 1u) << "equipped " << equipped;
      EXPECT_EQ(r.Field("Player", "Player", "_currentBatSkin"), equipped);
      EXPECT_TRUE(r.ActiveInHierarchy(BatButton(equipped) + "/Equipped"));
      EXPECT_FALSE(r.ActiveInHierarchy(BatButton(0) + "/Equipped"));
      EXPECT_EQ(r.Field(BatButton(equipped) + "/Icon", "Image", "Sprite"),
                r.Field(kShop, "ShopManager", "_batButtonsSprites")
                    .at(static_cast<std::size_t>(equipped)));
    } else {
      EXPECT_EQ(r.Pref("BatSkin"), 0);
    }
  }
}

TEST_F(ShopTest, WithOneLockedBatBuyingWinsItAtOnceAndTheButtonGoesDead) {
  GameRun run;
  // The run stops 0.05 s after the purchase, well before a shuffle would light its first highlight
  // at 0.56 s, so a win seen in this report cannot have waited for one.
  const RunReport r = Launch(run, Progress(1500, BatsOwnedExcept({3})), 1.55,
                             json::array({At(0.5, kOpen), At(1.5, kBuy)}));
  EXPECT_EQ(r.Pref("OpenBatSkin4"), 1);
  EXPECT_EQ(r.Pref("BatSkin"), 3);
  EXPECT_EQ(r.Field("Player", "Player", "_currentBatSkin"), 3);
  EXPECT_EQ(r.Pref("Money"), 1000);
  EXPECT_EQ(r.Field(kShop, "ShopManager", "_openSkinAnimationActive"), false);
  EXPECT_TRUE(Lit(r).empty()) << "no shuffle";
  // 1000 is left against a price of 500, so the button is dead because no bat remains to win, not
  // for lack of money.
  EXPECT_EQ(r.Field(kBuy, "Button", "Interactable"), false);
  EXPECT_TRUE(r.ActiveInHierarchy(kBuy + "/Shade"));
}

TEST_F(ShopTest, TheShuffleAlternatesTwoLockedBatsAtItsTimingsAndWinsTheFifth) {
  GameRun run;
  // With just two bats to draw from, a highlight that must differ from the one before has to
  // alternate between them.
  const RunReport r = Launch(run, Progress(500, BatsOwnedExcept({2, 4})), 5.0,
                             json::array({At(0.5, kOpen), At(1.5, kBuy)}));
  const std::vector<std::pair<int, double>> lit = Lit(r);
  ASSERT_EQ(lit.size(), 5u) << "five highlights";
  for (std::size_t i = 0; i < lit.size(); ++i) {
    EXPECT_TRUE(lit[i].first == 2 || lit[i].first == 4) << lit[i].first;
    if (i > 0) {
      EXPECT_NE(lit[i].first, lit[i - 1].first) << "each highlight differs from the one before";
      // The gaps shrink by 0.07 s a step: 0.49 s before the second highlight, then 0.42, 0.35 and
      // 0.28 s before the fifth.
      const double expected = (8 - static_cast<int>(i)) * 0.07;
      // Highlights switch on frame updates, so a gap may be off by one frame at 60 per second,
      // plus a millisecond for rounding.
      EXPECT_NEAR(lit[i].second - lit[i - 1].second, expected, 1.0 / 60 + 1e-3) << "step " << i;
    }
  }
  // The last highlight to light marks the bat that is won; the checks below compare the save with
  // it and make sure the other bat stays locked.
  const int won = lit.back().first;
  EXPECT_EQ(r.Pref("OpenBatSkin" + std::to_string(won + 1)), 1);
  EXPECT_EQ(r.Pref("OpenBatSkin" + std::to_string((won == 2 ? 4 : 2) + 1)), 0);
  EXPECT_EQ(r.Pref("BatSkin"), won);
  EXPECT_EQ(r.Field(kShop, "ShopManager", "_openSkinAnimationActive"), false);
  EXPECT_FALSE(r.ActiveInHierarchy(BatButton(won) + "/Highlight"))
      << "the highlight goes out when the skin is won";
  // The first highlight 0.56 s after the purchase, the win 0.21 s after the fifth: equipping
  // shows in a run that ends just after, not in one that ends just before.
  GameRun early, late;
  // The time comes from the first run and is reused for the two short ones. Those check whether a
  // bat is equipped and not which one, so they do not rely on the draw repeating.
  const double fifth = lit.back().second;
  const RunReport before = Launch(early, Progress(500, BatsOwnedExcept({2, 4})), fifth + 0.15,
                                  json::array({At(0.5, kOpen), At(1.5, kBuy)}));
  EXPECT_EQ(before.Pref("BatSkin"), 0);
  const RunReport after = Launch(late, Progress(500, BatsOwnedExcept({2, 4})), fifth + 0.27,
                                 json::array({At(0.5, kOpen), At(1.5, kBuy)}));
  EXPECT_NE(after.Pref("BatSkin"), 0);
}

TEST_F(ShopTest, TheBuyButtonWaitsWhileTheShuffleShowsTheSkinAlreadyPaidFor) {
  const json script = json::array({At(0.5, kOpen), At(1.5, kBuy)});
  GameRun during, after;
  // Stops 1.0 s into the shuffle. The 700 left would pay for another skin, so a dead button here
  // can only come from the shuffle.
  const RunReport shuffling = Launch(during, Progress(1200), 2.5, script);
  EXPECT_EQ(shuffling.Field(kShop, "ShopManager", "_openSkinAnimationActive"), true);
  EXPECT_EQ(shuffling.Field(kBuy, "Button", "Interactable"), false);
  EXPECT_TRUE(shuffling.ActiveInHierarchy(kBuy + "/Shade"));
  // Stops 3.0 s after the purchase, past the 2.31 s that the shuffle takes.
  const RunReport landed = Launch(after, Progress(1200), 4.5, script);
  EXPECT_EQ(landed.Field(kBuy, "Button", "Interactable"), true) << "700 left, four bats to win";
  EXPECT_FALSE(landed.ActiveInHierarchy(kBuy + "/Shade"));
}

TEST_F(ShopTest, ClosingDuringTheShufflePausesItAndReopeningFinishesIt) {
  const json script = json::array({At(0.5, kOpen), At(1.5, kBuy), At(1.7, kBack), At(4.0, kOpen)});
  GameRun run;
  // Ends just before the reopening step at 4.0, so the same script shows the paused state here and
  // the finished one in the second run.
  const RunReport closed = Launch(run, Progress(500), 3.9, script);
  EXPECT_FALSE(closed.ActiveInHierarchy(kShop));
  EXPECT_EQ(closed.Field(kShop, "ShopManager", "_openSkinAnimationActive"), true)
      << "paused, not over";
  EXPECT_EQ(closed.Pref("BatSkin"), 0);
  EXPECT_EQ(closed.Pref("Money"), 0) << "paid";
  // The shop hides at about 2.05 and the first highlight is due at 2.06, so a frame either way
  // decides whether it lights before the pause. Both results are accepted.
  EXPECT_LE(Lit(closed).size(), 1u);

  GameRun again;
  const RunReport r = Launch(again, Progress(500), 7.5, script);
  const std::vector<std::pair<int, double>> lit = Lit(r);
  ASSERT_EQ(lit.size(), 5u);
  // The fifth highlight lights 2.10 s of shuffle after the purchase; of those, only the 0.55 s
  // until the shop hid (0.35 s after the back button) ran before the reopening at 4.0.
  EXPECT_NEAR(lit.back().second, 4.0 + 2.10 - 0.55, 0.07);
  const int won = lit.back().first;
  EXPECT_EQ(r.Pref("BatSkin"), won);
  // Bat 0 was owned from the start and exactly one more was won, so the reopening neither lost the
  // paid skin nor drew a second one.
  EXPECT_EQ(OwnedBats(r), (std::vector<int>{0, won}));
  EXPECT_EQ(r.Pref("Money"), 0);
}

TEST_F(ShopTest, LeavingTheLevelDuringTheShuffleKeepsTheSkinThatWasPaidFor) {
  GameRun run;
  // The restart comes 0.3 s after the purchase, before the first highlight at 0.56 s, so the
  // shuffle has no chance to finish.
  const RunReport r =
      Launch(run, Progress(700), 4.0,
             json::array({At(0.5, kOpen), At(1.5, kBuy), At(1.8, "Hud/RestartButton")}));
  EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Shop2", "Shop2"}));
  EXPECT_EQ(r.Pref("Money"), 200);
  // Checks the number alone: which bat was drawn cannot be read from highlights that never lit.
  EXPECT_EQ(OwnedBats(r).size(), 2u) << "one bat won with the money";
}

// `Ads` is the runner's answer mode passed to Launch, `Videos` the number of rewarded videos the
// report must show, and `NewSkins` the bats won by them.
struct VideoCase {
  const char* Name;
  const char* Ads;
  std::set<int> Locked;
  json Script;
  int NewSkins;
  int Videos;
};

TEST_F(ShopTest, ARewardedVideoWinsOneSkinOnlyWhenWatchedWhileTheShopWaitsForIt) {
  const std::set<int> some = {1, 2, 3, 4, 5};
  // The runner answers on the frame after the request, so a second click at 1.5 lands before the
  // answer. The "no answer" row presses again half a second later and still expects one video,
  // since the first is still pending. With nothing left to win a video is shown but adds no bat.
  const std::vector<VideoCase> cases = {
      {"watched", "success", some, json::array({At(0.5, kOpen), At(1.5, kVideo)}), 1, 1},
      {"failed", "fail", some, json::array({At(0.5, kOpen), At(1.5, kVideo)}), 0, 1},
      {"no answer", "none", some, json::array({At(0.5, kOpen), At(1.5, kVideo), At(2.0, kVideo)}),
       0, 1},
      {"double press", "success", some,
       json::array({At(0.5, kOpen), At(1.5, kVideo), At(1.5, kVideo)}), 1, 1},
      {"closed before the answer", "success", some,
       json::array({At(0.5, kOpen), At(1.5, kVideo), At(1.5, kBack)}), 0, 1},
      {"left the level before the answer", "success", some,
       json::array({At(0.5, kOpen), At(1.5, kVideo), At(1.5, "Hud/RestartButton")}), 0, 1},
      {"nothing left to win", "success", {}, json::array({At(0.5, kOpen), At(1.5, kVideo)}), 0, 1},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    // 300 is below the price of 500, so a new bat cannot have come from a purchase.
    const RunReport r = Launch(run, Progress(300, BatsOwnedExcept(c.Locked)), 5.5, c.Script, c.Ads);
    const std::vector<json> videos = Rewarded(r);
    ASSERT_EQ(static_cast<int>(videos.size()), c.Videos);
    for (const json& v : videos) EXPECT_EQ(v["placement"], "Shop");
    EXPECT_EQ(static_cast<int>(OwnedBats(r).size()),
              6 - static_cast<int>(c.Locked.size()) + c.NewSkins);
    EXPECT_EQ(r.Pref("Money"), 300) << "a video costs no money";
    // A win also equips the bat, so BatSkin leaves 0 exactly in the rows that win one.
    EXPECT_EQ(r.Pref("BatSkin") != 0, c.NewSkins > 0);
  }
}

TEST_F(ShopTest, EquippingSavesTheChoiceAndChangesTheHandsUnlessTheLevelThrows) {
  // `BatInHands` is the entry the player should hold at the end, which can differ from the saved
  // one.
  struct Case {
    bool Throwing;
    int BatInHands;
  };
  // These keys are for entry 2 of each family. Entry 0 is owned through Progress, and bat entry 1
  // stays locked for the first click.
  const std::vector<std::string> owned = {"OpenBatSkin3", "OpenHandSkin3"};
  for (const Case& c : {Case{false, 2}, Case{true, 0}}) {
    SCOPED_TRACE(c.Throwing ? "throwing level" : "bat level");
    // A locked bat and the equipped one change nothing; an owned one is equipped.
    const json script = json::array({At(0.5, kOpen), At(1.5, BatButton(1)), At(1.6, BatButton(0)),
                                     At(1.7, BatButton(2)), At(1.8, kShop + "/SwitchHand"),
                                     At(2.2, HandButton(2))});
    GameRun run;
    const RunReport r =
        Launch(run, Progress(0, owned), 2.6, script, "success", {{"KnifeLevel", c.Throwing}});
    EXPECT_EQ(r.Pref("BatSkin"), 2);
    // On a throwing level the choice is saved as 2 while the player keeps bat 0; on a bat level
    // both become 2.
    EXPECT_EQ(r.Field("Player", "Player", "_currentBatSkin"), c.BatInHands);
    EXPECT_EQ(r.Pref("HandSkin"), 2);
    EXPECT_EQ(r.Field("Player", "Player", "_currendHandSkin"), 2) << "hands change on every level";
    EXPECT_TRUE(r.ActiveInHierarchy(HandButton(2) + "/Equipped"));
  }
}

TEST_F(ShopTest, ReopeningAfterLeavingOnTheHandTabShowsTheHandTab) {
  struct Case {
    bool HandLocked;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.HandLocked ? "a hand to win" : "all hands owned");
    // Entry 1 of the hands, which is equipped below so that the logo check can tell it from the
    // default entry 0.
    std::vector<std::string> owned = {"OpenHandSkin2"};
    if (!c.HandLocked) {
      // Covers hand entries 0 to 5. Entries 6 to 8 stay unowned, yet the buy button is expected
      // dead, so they do not count as hands to win.
      for (int i = 1; i <= 6; ++i) owned.push_back("OpenHandSkin" + std::to_string(i));
    }
    std::map<std::string, int> progress = Progress(900, owned);
    progress["HandSkin"] = 1;
    // Leaves the shop on the hand tab and gives it a second to close before opening it again.
    const json script = json::array(
        {At(0.5, kOpen), At(1.3, kShop + "/SwitchHand"), At(1.8, kBack), At(2.8, kOpen)});
    GameRun run;
    const RunReport r = Launch(run, progress, 4.0, script);
    EXPECT_EQ(r.Field(kShop, "ShopManager", "_currentGridNumber"), 2);
    EXPECT_TRUE(r.ActiveInHierarchy(kShop + "/MainPanel/HandGrid"));
    EXPECT_FALSE(r.ActiveInHierarchy(kShop + "/MainPanel/BatGrid"));
    EXPECT_TRUE(r.ActiveInHierarchy(kShop + "/SwitchHand/ChosenMark"));
    // The switch of the tab on show is disabled and the other one stays usable, so these two lines
    // also tell which tab the shop believes is open.
    EXPECT_EQ(r.Field(kShop + "/SwitchHand", "Button", "Interactable"), false);
    EXPECT_EQ(r.Field(kShop + "/SwitchBat", "Button", "Interactable"), true);
    EXPECT_EQ(r.Field(kShop + "/Logo", "Image", "Sprite"),
              r.Field(kShop, "ShopManager", "_handButtonsSprites").at(1));
    // 900 covers the price of 500 in both cases, so the button depends only on whether a hand is
    // left to win.
    EXPECT_EQ(r.Field(kBuy, "Button", "Interactable"), c.HandLocked);
  }
}

}  // namespace
}  // namespace klonkeroo::test
