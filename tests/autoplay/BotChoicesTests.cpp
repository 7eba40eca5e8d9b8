// What the bot chooses as a player would: the way it swipes a barrel that waits on the road (at
// the figures standing that way), the moment it stops the bonus mini-game's pointer (on the x5),
// and the skins it buys once its money reaches the shop's price.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/autoplay/AutoplayRun.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

struct BarrelCase {
  const char* Scene;
  const char* Way;                   // where the bot sent the barrel on the road
  const char* Swipe;                 // the barrel's own word for the swipe it took
  std::vector<std::string> Victims;  // who stood that way, and the barrels set off there
  std::vector<std::string> Barrels;
};

class BarrelOnTheRoad : public ::testing::TestWithParam<BarrelCase> {};

TEST_P(BarrelOnTheRoad, IsSentTheWayItsTargetsStand) {
  const BarrelCase& c = GetParam();
  TempDirectory data;
  const RunReport r =
      PlayLevels(data.Path(), 1, 4, {"--scene", c.Scene, "--seconds", "90", "--log"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  ASSERT_EQ(Outcomes(r, "won").size(), 1u) << "the ride did not get past the barrel to the finish";
  EXPECT_EQ(r.Field("Swipebarrel 1", "Explosive", "_flyDirection"), c.Way);
  EXPECT_EQ(r.Field("Swipebarrel 1", "Explosive", "_isAlive"), false);
  EXPECT_EQ(r.LogsStartingWith(c.Swipe).size(), 1u) << "one swipe sent it";
  for (const std::string& victim : c.Victims)
    EXPECT_EQ(r.Field(victim, "Enemy", "IsAlive"), false) << victim << " still stands";
  for (const std::string& barrel : c.Barrels)
    EXPECT_EQ(r.Field(barrel, "Explosive", "_isAlive"), false) << barrel << " never went off";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BarrelOnTheRoad,
    ::testing::Values(
        BarrelCase{"Barnyard", "Right", "Горизонтальный полёт", {"Pin 3", "Pin 4"}, {}},
        // Sent left into a barrel that sets off another in turn, each felling its own.
        BarrelCase{"Harbour",
                   "Left",
                   "Горизонтальный полёт",
                   {"Pin 1", "Pin 2", "Pin 3"},
                   {"Barrel 1", "Barrel 2"}},
        BarrelCase{"Cascade", "Forward", "Вертикальный полёт", {"Pin 3", "Pin 4"}, {}}),
    [](const auto& param) { return std::string(param.param.Scene); });

class BonusStop : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BonusStop, TheMiniGameIsClaimedWithThePointerOnTheFive) {
  TempDirectory data;
  const RunReport r =
      PlayLevels(data.Path(), 1, GetParam(), {"--scene", "Treasure", "--seconds", "40"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  const std::string panel = "Hud/BonusMiniGamePanel";
  EXPECT_EQ(r.Field(panel, "BonusMiniGamePanel", "_isCheckPointer"), false) << "never claimed";
  EXPECT_GT(r.Field(panel, "BonusMiniGamePanel", "_money").get<int>(), 0) << "no coin picked up";
  EXPECT_EQ(r.Field(panel, "BonusMiniGamePanel", "_lastMultiplier"), 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BonusStop, ::testing::Values(1u, 2u, 3u, 4u));

int OwnedBats(const RunReport& r) {
  int owned = 0;
  for (int n = 1; n <= 9; ++n) owned += r.Pref("OpenBatSkin" + std::to_string(n));
  return owned;
}

TEST(Shop, TheBotBuysSkinsWhileItsMoneyReachesThePrice) {
  TempDirectory data;
  const RunReport first = PlayLevels(data.Path(), 1, 5);
  ASSERT_EQ(first.Code, 0) << first.Err;
  ASSERT_EQ(Outcomes(first, "won").size(), 1u);
  EXPECT_TRUE(first.Events("autoplayShop").empty()) << "it paid without the money for a skin";
  const int price = first.Pref("StartPrice");
  ASSERT_GT(price, 0);
  const int saved = 2 * price + price / 2;  // two skins' worth, and some over
  {
    PrefsOpenResult opened = SqlitePrefsStore::Open(data.Path());
    ASSERT_TRUE(opened.Store) << opened.Error;
    ASSERT_TRUE(opened.Store->SetInt("Money", saved));
  }
  const RunReport r = PlayLevels(data.Path(), 1, 5);
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  ASSERT_EQ(Outcomes(r, "won").size(), 1u);
  ASSERT_EQ(r.Events("autoplayShop").size(), 1u) << "one visit to the shop before the level";
  EXPECT_EQ(ShopPaid(r), 2 * price);
  EXPECT_EQ(OwnedBats(r), OwnedBats(first) + 2);
  EXPECT_EQ(r.Pref("Money"), saved - 2 * price + RewardsOffered(r));
  EXPECT_EQ(Tracked(r, "complete"), 1) << "the level was still played after the visit";
}

}  // namespace
}  // namespace klonkeroo::test
