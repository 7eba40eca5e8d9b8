// The chest room in headless levels with the game's HUD: a win with three keys saved opens it
// over the win screen; the keys open chests that pay their amounts, a rewarded video gives
// three more, and the third of those yields the next chest skin instead of money.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {
namespace {

// Scripted clicks and report lookups share these slash-separated object paths. The two button
// paths and Chest() are built from this one, so it has to stay above them in the file to be
// initialised first.
const std::string kRoom = "Hud/ChestRoom";
const std::string kMoreKeys = kRoom + "/ThreeKeysButton";
const std::string kLeave = kRoom + "/NoThanksButton";

// Takes an index from zero, while the object names count from one: Chest(0) is
// "Hud/ChestRoom/ChestPanel/Chest 1". The same index picks that chest's amount in Rewards().
std::string Chest(int i) {
  return kRoom + "/ChestPanel/Chest " + std::to_string(i + 1);
}

// One script step: a click on `target`, `t` seconds into the run. Nested pairs that begin with a
// string make a JSON object here, not an array.
json At(double t, const std::string& target) {
  return {{"t", t}, {"click", target}};
}

// A player at `level` with `keys` and 100 money; `chestSkinsOwned` of the three chest skins won.
std::map<std::string, int> Progress(int level, int keys, int chestSkinsOwned = 0) {
  // The 100 money is the base of every payment check below, which expect 100 plus the amounts
  // paid.
  std::map<std::string, int> p = {{"Level", level},      {"Money", 100},
                                  {"Keys", keys},        {"HandSkin", 0},
                                  {"OpenHandSkin1", 1},  {"OpenBatSkin1", 1},
                                  {"OpenTrailSkin1", 1}, {"ChestSkinCurrentNumber", 0},
                                  {"Update072", 1},      {"Update081", 1}};
  // Each chest skin is saved under two keys that have to agree: ChestSkin1Opened goes with
  // OpenHandSkin7, and so on up to 3 and 9. Skins are owned from the first on, so with
  // `chestSkinsOwned` = 1 only the first pair is 1 and the next skin has index 1.
  for (int n = 0; n < 3; ++n) {
    const int owned = n < chestSkinsOwned ? 1 : 0;
    p["ChestSkin" + std::to_string(n + 1) + "Opened"] = owned;
    p["OpenHandSkin" + std::to_string(n + 7)] = owned;
  }
  return p;
}

class ChestRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }

  // The level is won 0.5 s in; the room opens at once and the win screen a second later.
  RunReport Launch(GameRun& run, const std::map<std::string, int>& progress, double seconds,
                   const json& script, const std::string& ads = "success",
                   json controller = json::object()) {
    // The two level scenes are written from the same parts, so the timings hold whichever of them
    // the saved level leads to. Scenes and saved progress have to be in place before Run().
    LevelParts parts;
    parts.GameHud = true;
    parts.TrackLength = 200;
    parts.FinishAt = 250;
    parts.Controller = std::move(controller);
    parts.Steps = {"0.5 finish"};
    run.WriteScene("Chests1", LevelScene(parts));
    run.WriteScene("Chests2", LevelScene(parts));
    run.WriteScene("Boot", BootScene({"Chests1", "Chests2"}));
    run.Seed(progress);
    RunReport r = run.Run({"--seconds", std::to_string(seconds), "--ads", ads}, script);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed run is
    // therefore still handed back, and the caller's own checks go on.
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
    return r;
  }

  // The amounts by chest index, as the room held them at the end of the run. Tests compute the
  // expected money from this list and assume no fixed order of amounts among the chests.
  static std::vector<int> Rewards(const RunReport& r) {
    std::vector<int> rewards;
    const json list = r.Field(kRoom, "ChestWindow", "rewards");
    for (const json& v : list) rewards.push_back(v.get<int>());
    return rewards;
  }

  // The path has to name an object in the report, since the result is dereferenced without a
  // check.
  static double Y(const RunReport& r, const std::string& path) {
    return r.Object(path)->at("position")[1].get<double>();
  }
  // The resting height that the room itself keeps for a sliding part. Comparing it with Y() tells
  // whether the part has slid in or is still parked far below.
  static double HomeY(const RunReport& r, const std::string& field) {
    return r.Field(kRoom, "ChestWindow", field)[1].get<double>();
  }
};

// Each run ends at 2.5 s, a second after the win screen is due, so the room's entrance is over and
// final positions can be compared.
TEST_F(ChestRoomTest, AWinWithThreeKeysOpensTheRoomOverTheWinScreen) {
  struct Case {
    const char* Name;
    int Keys;
    bool Bonus;
    bool Room;
  };
  // Five keys show that a surplus opens the room too, yet gives only three to spend. The bonus
  // level has the three keys that would otherwise be enough, so only the bonus flag can keep the
  // room shut.
  for (const Case& c : {Case{"two keys", 2, false, false}, Case{"three keys", 3, false, true},
                        Case{"five keys", 5, false, true}, Case{"bonus level", 3, true, false}}) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    const RunReport r = Launch(run, Progress(4, c.Keys), 2.5, json::array(), "success",
                               {{"IsBonusLevel", c.Bonus}});
    EXPECT_EQ(r.ActiveInHierarchy(kRoom), c.Room);
    if (c.Bonus) continue;
    EXPECT_TRUE(r.ActiveInHierarchy("Hud/WinPanel")) << "the win screen opens underneath";
    if (!c.Room) continue;
    EXPECT_EQ(r.Field(kRoom, "ChestWindow", "keysCount"), 3) << "the room always gives three keys";
    EXPECT_NEAR(r.Field(kRoom + "/Backdrop", "Image", "Color")[3].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(Y(r, kRoom + "/Header"), HomeY(r, "_headerSignPos"), 1.0);
    EXPECT_NEAR(r.Object(kRoom + "/ChestPanel")->at("scale")[0].get<double>(), 1.0, 1e-3);
    // The offer is parked exactly 1000 below its resting place until the last key is used.
    EXPECT_NEAR(Y(r, kMoreKeys), HomeY(r, "_threeKeysButtonPos") - 1000, 1.0)
        << "no offer before the keys are spent";
  }
}

// The multiplier is 5 at level 5, 10 at level 10 and 15 at level 23. While a chest skin is left to
// win, the amounts are one to nine times that. Once all three are owned the highest amount gives
// way to the top prize: at level 23, 9 x 15 = 135 is replaced by 750.
TEST_F(ChestRoomTest, TheAmountsAreOneToNineTimesTheLevelMultiplierAndTheTopPrize) {
  struct Case {
    int Level;
    int ChestSkinsOwned;
    std::vector<int> Sorted;
  };
  const std::vector<Case> cases = {
      {5, 0, {5, 10, 15, 20, 25, 30, 35, 40, 45}},
      {10, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {23, 3, {15, 30, 45, 60, 75, 90, 105, 120, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.Level));
    GameRun run;
    const RunReport r = Launch(run, Progress(c.Level, 3, c.ChestSkinsOwned), 2.0, json::array());
    std::vector<int> rewards = Rewards(r);
    ASSERT_EQ(rewards.size(), 9u);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(r.Field(Chest(i) + "/Money/Amount", "Text", "Text"),
                std::to_string(rewards[static_cast<std::size_t>(i)]));
    }
    // Sorted only after the labels are compared, because sorting loses which chest holds which
    // amount.
    std::sort(rewards.begin(), rewards.end());
    EXPECT_EQ(rewards, c.Sorted);
    const bool skin = c.ChestSkinsOwned < 3;
    EXPECT_EQ(r.Field(kRoom, "ChestWindow", "hasSkinToOpen"), skin);
    EXPECT_EQ(r.ActiveInHierarchy(kRoom + "/TopPrize/NewSkin"), skin);
    EXPECT_EQ(r.ActiveInHierarchy(kRoom + "/TopPrize/BestPrize"), !skin);
    if (skin) {
      // The number of skins owned is also the index of the next one: with one owned, the entry at
      // index 1 is offered.
      const json offered = r.Field(kRoom, "ChestWindow", "_newSkinsCollection")
                               .at(static_cast<std::size_t>(c.ChestSkinsOwned));
      EXPECT_EQ(r.Field(kRoom, "ChestWindow", "_currentOpenedSkinNumber"), c.ChestSkinsOwned)
          << "offered in order";
      EXPECT_EQ(r.Field(kRoom + "/TopPrize/NewSkin", "Image", "Sprite"), offered);
      EXPECT_EQ(r.Field(Chest(0) + "/Skin/Icon", "Image", "Sprite"), offered);
    } else {
      // The number and its shadow are separate text objects, so both have to be set.
      EXPECT_EQ(r.Field(kRoom + "/TopPrize/BestPrize/Amount", "Text", "Text"), "750");
      EXPECT_EQ(r.Field(kRoom + "/TopPrize/BestPrize/Amount/Shadow", "Text", "Text"), "750");
    }
  }
}

TEST_F(ChestRoomTest, ThreeKeysOpenThreeChestsThatPayTheirAmountsOnce) {
  // Chest 1 twice in a frame, chest 4 and 7; chest 9 finds no key left.
  const json script = json::array({At(2.0, Chest(0)), At(2.0, Chest(0)), At(2.3, Chest(3)),
                                   At(2.6, Chest(6)), At(3.0, Chest(8))});
  GameRun run;
  // Long enough for every chest's idle wobble to have started (the ninth 6.8 s in).
  const RunReport r = Launch(run, Progress(5, 3), 7.0, script);
  const std::vector<int> rewards = Rewards(r);
  ASSERT_EQ(rewards.size(), 9u);
  // Chest 1 counts once although it is clicked twice, and chest 9 not at all.
  const int paid = rewards[0] + rewards[3] + rewards[6];
  // The money stands in three places, the saved value, the manager's field and the HUD text, and a
  // payment has to reach all of them.
  EXPECT_EQ(r.Pref("Money"), 100 + paid);
  EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Money"), 100 + paid);
  EXPECT_EQ(r.Field("Hud/MoneyPanel/MoneyText", "Text", "Text"), std::to_string(100 + paid));
  EXPECT_EQ(r.Pref("Keys"), 0);
  // One line is logged for each chest that opens, so five clicks leave three.
  EXPECT_EQ(r.LogsStartingWith("reward = ").size(), 3u);
  for (int i : {0, 3, 6}) {
    EXPECT_TRUE(r.ActiveInHierarchy(Chest(i) + "/Money")) << i;
    EXPECT_FALSE(r.ActiveInHierarchy(Chest(i) + "/Skin")) << i;
    EXPECT_EQ(r.Field(Chest(i), "Button", "Interactable"), false) << i;
    EXPECT_EQ(r.Field(Chest(i), "Animator", "enabled"), false)
        << "an opened chest stays still " << i;
  }
  EXPECT_EQ(r.Field(Chest(8), "Animator", "enabled"), true) << "the others wobble";
  EXPECT_FALSE(r.ActiveInHierarchy(Chest(8) + "/Money"));
  // Chest 9 can still be pressed, so it is the lack of keys that keeps it shut, not a disabled
  // button.
  EXPECT_EQ(r.Field(Chest(8), "Button", "Interactable"), true);
  // The skin is only ever the third extra key's.
  EXPECT_EQ(r.Pref("ChestSkin1Opened"), 0);
  EXPECT_EQ(r.Pref("HandSkin"), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.Field(kRoom + "/Keys/Key " + std::to_string(i + 1), "Image", "Sprite"),
              r.Field(kRoom, "ChestWindow", "_keyOff"));
  }
}

// A report shows only how a run ended, so three runs look at three moments: 4.3 s, just under two
// seconds after the last key; 5.1 s, with the leave button in place; and 5.5 s, after it was
// pressed at 5.2.
TEST_F(ChestRoomTest, RefusingTheExtraKeysLeavesTheWinScreenAndTheLeaveButtonComesAfterTwoSeconds) {
  const json opened = json::array({At(2.0, Chest(0)), At(2.2, Chest(1)), At(2.4, Chest(2))});
  GameRun early;
  const RunReport before = Launch(early, Progress(5, 3), 2.4 + 1.9, opened);
  EXPECT_NEAR(Y(before, kMoreKeys), HomeY(before, "_threeKeysButtonPos"), 1.0)
      << "the offer comes at once";
  EXPECT_LT(Y(before, kLeave), HomeY(before, "_noThanksButtonPos") - 900)
      << "the leave button still waits";
  // The row of key icons is hidden while the offer stands.
  EXPECT_FALSE(before.ActiveInHierarchy(kRoom + "/Keys"));

  json script = opened;
  script.push_back(At(5.2, kLeave));
  GameRun late;
  const RunReport r = Launch(late, Progress(5, 3), 5.1, opened);
  EXPECT_NEAR(Y(r, kLeave), HomeY(r, "_noThanksButtonPos"), 1.0);
  GameRun left;
  const RunReport after = Launch(left, Progress(5, 3), 5.5, script);
  EXPECT_FALSE(after.ActiveInHierarchy(kRoom));
  EXPECT_TRUE(after.ActiveInHierarchy("Hud/WinPanel"));
  EXPECT_EQ(after.Pref("Keys"), 0);
  // Leaving the room asks for no video.
  EXPECT_TRUE(after.Events("rewarded").empty());
}

// SkinChest counts from zero like Chest(). HandSkin is one less than the number in the saved key:
// 6 is the skin unlocked by OpenHandSkin7.
struct ExtraCase {
  const char* Name;
  int Level;
  int ChestSkinsOwned;
  int SkinChest;  // the chest that yields the skin, -1 for none
  int HandSkin;   // equipped afterwards
};

TEST_F(ChestRoomTest, TheThirdExtraKeyYieldsTheNextChestSkinAndPaysNothing) {
  const std::vector<ExtraCase> cases = {
      {"first chest skin", 5, 0, 5, 6},
      {"second chest skin", 5, 1, 5, 7},
      {"all won: money instead", 23, 3, -1, 0},
  };
  // Three chests use up the saved keys by 2.4 s, the video is asked for at 3.0, and three more
  // chests follow. The third extra key falls on index 5 because that chest is opened last.
  const json script =
      json::array({At(2.0, Chest(0)), At(2.2, Chest(1)), At(2.4, Chest(2)), At(3.0, kMoreKeys),
                   At(4.0, Chest(3)), At(4.3, Chest(4)), At(4.6, Chest(5))});
  for (const ExtraCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    const RunReport r = Launch(run, Progress(c.Level, 3, c.ChestSkinsOwned), 5.4, script);
    const std::vector<json> videos = r.Events("rewarded");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["placement"], "Chest");
    const std::vector<int> rewards = Rewards(r);
    ASSERT_EQ(rewards.size(), 9u);
    int paid = 0;
    // The chest with the skin still has an amount in the list, which must not be paid. In the
    // first two cases five amounts count, in the last all six.
    for (int i = 0; i < 6; ++i) paid += i == c.SkinChest ? 0 : rewards[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.Pref("Money"), 100 + paid);
    EXPECT_EQ(r.Pref("Keys"), 0);
    EXPECT_EQ(r.Pref("HandSkin"), c.HandSkin);
    // Starts at the first skin not yet owned, so exactly one may have changed. With one owned, n =
    // 1 expects ChestSkin2Opened, OpenHandSkin8 and index 7 of the manager's list to be 1, and n =
    // 2 expects zeros. With all three owned nothing is left to check.
    for (int n = c.ChestSkinsOwned; n < 3; ++n) {
      const int won = c.SkinChest >= 0 && n == c.ChestSkinsOwned ? 1 : 0;
      EXPECT_EQ(r.Pref("ChestSkin" + std::to_string(n + 1) + "Opened"), won) << n;
      EXPECT_EQ(r.Pref("OpenHandSkin" + std::to_string(n + 7)), won) << n;
      EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "OpenHandSkin")
                    .at(static_cast<std::size_t>(n + 6)),
                won)
          << n;
    }
    if (c.SkinChest >= 0) {
      EXPECT_TRUE(r.ActiveInHierarchy(Chest(c.SkinChest) + "/Skin"));
      EXPECT_FALSE(r.ActiveInHierarchy(Chest(c.SkinChest) + "/Money"));
      EXPECT_TRUE(r.ActiveInHierarchy(kRoom + "/ChestPanel/Shine"));
      EXPECT_EQ(r.Field(kRoom + "/ChestPanel/Shine", "RectTransform", "AnchoredPosition"),
                r.Field(Chest(c.SkinChest), "RectTransform", "AnchoredPosition"))
          << "the shine stands behind the chest with the skin";
      // The skin is logged as a reward of 0. No amount of money begins with that digit, so the
      // prefix matches this line alone.
      EXPECT_EQ(r.LogsStartingWith("reward = 0").size(), 1u);
    }
    EXPECT_TRUE(r.ActiveInHierarchy(kRoom)) << "still open within the second after the last key";
    // The same script played again with a later end: the last chest opens at 4.6 s, so 5.4 falls
    // within the second before the room closes and 5.8 after it.
    GameRun closing;
    const RunReport later = Launch(closing, Progress(c.Level, 3, c.ChestSkinsOwned), 5.8, script);
    EXPECT_FALSE(later.ActiveInHierarchy(kRoom)) << "the room closes by itself";
    EXPECT_TRUE(later.ActiveInHierarchy("Hud/WinPanel"));
  }
}

// Ads is handed to --ads as it is. Videos counts the requests, so a video that fails or gives no
// answer still counts as one.
struct VideoCase {
  const char* Name;
  const char* Ads;
  json Extra;  // clicks after the three chests (opened by 2.4)
  int Keys;    // keys in the room at the end
  int Videos;
  bool RoomOpen;
};

TEST_F(ChestRoomTest, TheExtraKeysComeOnceAndOnlyFromAWatchedVideoWhileTheRoomWaits) {
  // Each row tries another way to get keys wrongly: a click on a chest after a failed video, a
  // second press while the answer is pending, two presses in one frame, a press after the keys
  // came, and leaving in the same frame as the request, where the reward must not reach the closed
  // room.
  const std::vector<VideoCase> cases = {
      {"failed", "fail", json::array({At(3.0, kMoreKeys), At(3.5, Chest(5))}), 0, 1, true},
      {"no answer", "none", json::array({At(3.0, kMoreKeys), At(3.5, kMoreKeys)}), 0, 1, true},
      {"double press", "success", json::array({At(3.0, kMoreKeys), At(3.0, kMoreKeys)}), 3, 1,
       true},
      {"again after the keys", "success", json::array({At(3.0, kMoreKeys), At(3.5, kMoreKeys)}), 3,
       1, true},
      {"left before the answer", "success", json::array({At(5.0, kMoreKeys), At(5.0, kLeave)}), 0,
       1, false},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.Name);
    json script = json::array({At(2.0, Chest(0)), At(2.2, Chest(1)), At(2.4, Chest(2))});
    for (const json& step : c.Extra) script.push_back(step);
    GameRun run;
    // 5.6 s is more than two seconds after the last of the first three chests, so where the offer
    // still stands the leave button has come in as well.
    const RunReport r = Launch(run, Progress(5, 3), 5.6, script, c.Ads);
    EXPECT_EQ(static_cast<int>(r.Events("rewarded").size()), c.Videos);
    EXPECT_EQ(r.ActiveInHierarchy(kRoom), c.RoomOpen);
    EXPECT_EQ(r.Field(kRoom, "ChestWindow", "keysCount"), c.Keys);
    EXPECT_EQ(r.Field(kRoom, "ChestWindow", "isRewardKeys"), c.Keys > 0);
    const std::vector<int> rewards = Rewards(r);
    ASSERT_EQ(rewards.size(), 9u);
    // Only the first three chests pay in any row; in the failed one the click on chest 6 finds no
    // key.
    EXPECT_EQ(r.Pref("Money"), 100 + rewards[0] + rewards[1] + rewards[2]);
    EXPECT_EQ(r.Pref("Keys"), 0);
    if (c.Keys == 0 && c.RoomOpen) {
      // A failed or unanswered video leaves the offer as it was.
      EXPECT_NEAR(Y(r, kMoreKeys), HomeY(r, "_threeKeysButtonPos"), 1.0);
      EXPECT_NEAR(Y(r, kLeave), HomeY(r, "_noThanksButtonPos"), 1.0);
    }
    // With the extra keys granted the room goes back to its opening stage: the offer is withdrawn
    // and the key row returns with its icons lit.
    if (c.Keys == 3) {
      EXPECT_LT(Y(r, kLeave), HomeY(r, "_noThanksButtonPos") - 900)
          << "the leave button goes with the offer";
      EXPECT_TRUE(r.ActiveInHierarchy(kRoom + "/Keys"));
      EXPECT_EQ(r.Field(kRoom + "/Keys/Key 1", "Image", "Sprite"),
                r.Field(kRoom, "ChestWindow", "_keyOn"));
    }
  }
}

}  // namespace
}  // namespace klonkeroo::test
