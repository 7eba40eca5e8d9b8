// The rage offer after a loss, as the bot answers it: a player who keeps losing a level takes
// it, and with it the enemies that reach the player fall instead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/autoplay/AutoplayRun.h"
#include "tests/autoplay/ReachWatch.h"
#include "tests/game/DeafStartPanel.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

TEST(RageOffer, TheBotTakesItAfterLossesAndWinsTheLevelWithIt) {
  RegisterReachWatch();
  RegisterDeafStartPanel();
  struct Case {
    const char* Name;
    bool UsedBefore;  // rage was used before: this time it costs a rewarded video
  };
  for (const Case& c : std::vector<Case>{{"free", false}, {"for a video", true}}) {
    test::TempDirectory data;
    // A first launch seeds saved progress; then the player has got as far as the backyards (the
    // game keeps the losses, which bring the offer, from one attempt to the next).
    ASSERT_EQ(PlayLevels(data.Path(), 1, 1, {"--frames", "1"}).Code, 0);
    {
      PrefsOpenResult opened = SqlitePrefsStore::Open(data.Path());
      ASSERT_TRUE(opened.Store) << opened.Error;
      ASSERT_TRUE(opened.Store->SetInt("Level", 3));
      ASSERT_TRUE(opened.Store->SetInt("RageUsed", c.UsedBefore ? 1 : 0));
    }
    // The bat lands nothing, so without rage the walkers knock the player down every time (the
    // start screen is deaf for a moment: the first five seconds of a run the player is safe).
    const RunReport r = PlayLevels(data.Path(), 1, 1, {"--ads", "success", "--seconds", "150"},
                                   {"BluntReachWatch", "DeafStartPanel"});
    ASSERT_EQ(r.Code, 0) << c.Name << ": " << r.Err;
    const std::vector<json> taken = r.Events("autoplayRage");
    ASSERT_EQ(taken.size(), 1u) << c.Name << ": the rage offer taken";
    const int attempt = taken[0]["attempt"].get<int>();
    EXPECT_GE(attempt, 2) << c.Name << ": offered only after a loss";
    EXPECT_LE(attempt, 3) << c.Name << ": taken at the latest on the third attempt";
    EXPECT_EQ(Outcomes(r, "lost").size(), static_cast<std::size_t>(attempt - 1)) << c.Name;
    const std::vector<json> won = Outcomes(r, "won");
    ASSERT_EQ(won.size(), 1u) << c.Name << ": rage won the level";
    EXPECT_EQ(won[0]["attempt"], attempt) << c.Name;
    EXPECT_EQ(won[0]["scene"], "Backyard") << c.Name;
    int videos = 0;
    for (const json& e : r.Events("rewarded")) {
      if (e["placement"] != "RageMode") continue;
      ++videos;
      EXPECT_EQ(e["result"], "success") << c.Name;
    }
    EXPECT_EQ(videos, c.UsedBefore ? 1 : 0) << c.Name << ": rewarded videos for rage";
    EXPECT_EQ(r.Pref("RageUsed"), 1) << c.Name;
  }
}

}  // namespace
}  // namespace klonkeroo::test
