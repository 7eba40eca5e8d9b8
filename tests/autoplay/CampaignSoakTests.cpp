// The bot through the whole list of levels from a fresh install, and on past its end where the
// list starts again: every level won, no engine error, money that adds up to what the win
// screens and the chest rooms paid less what the shop took, keys that go up one at a time and are
// spent only in the chest rooms, and memory that does not grow from level to level once every
// scene has been loaded. `make soak` plays many more levels (KLONKEROO_SOAK_LEVELS) under the
// sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/autoplay/AutoplayRun.h"
#include "tests/autoplay/SoakWatch.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

std::int32_t SoakLevels() {
  const char* set = std::getenv("KLONKEROO_SOAK_LEVELS");
  const std::int32_t levels = set != nullptr ? std::atoi(set) : 0;
  // By default the list once and the first level again.
  return levels > 0 ? levels : static_cast<std::int32_t>(LevelList().size()) + 1;
}

// The saved keys rise one at a time as keys are picked up, and fall only in a chest room, which
// opens with three or more and leaves none; what is saved at the end is what the record says.
void ExpectKeysAddUp(const RunReport& r) {
  std::int64_t keys = 0;
  std::size_t rooms = 0;
  bool spending = false;
  for (const json& e : r.Events("soakKeys")) {
    const std::int64_t from = e["from"].get<std::int64_t>();
    const std::int64_t to = e["to"].get<std::int64_t>();
    EXPECT_EQ(from, keys) << "frame " << e["frame"] << ": the keys changed unrecorded";
    if (to > from) {
      EXPECT_EQ(to, from + 1) << "frame " << e["frame"] << ": one key picked up counts once";
      EXPECT_FALSE(spending) << "frame " << e["frame"] << ": a key picked up in the chest room";
    } else {
      if (!spending) {
        EXPECT_GE(from, 3) << "frame " << e["frame"] << ": a room opened without three keys";
      }
      spending = to > 0;
      if (to == 0) ++rooms;
    }
    keys = to;
  }
  EXPECT_EQ(rooms, r.Events("autoplayChestRoom").size())
      << "every room the bot left spent its keys";
  EXPECT_EQ(r.Pref("Keys"), keys);
}

// Memory once every scene of the list has been loaded (the first round grows by the templates of
// each new scene's prefabs), against every later level's start and the end of
// the run: a level that leaks shows up as growth over hundreds of them.
void ExpectMemoryHolds(const RunReport& r, const std::vector<std::string>& list,
                       std::int64_t atEnd) {
  const std::vector<json> seen = r.Events("soakMemory");
  ASSERT_GE(seen.size(), 2u);
  const std::size_t scenes = std::set<std::string>(list.begin(), list.end()).size();
  std::set<std::string> loaded;
  std::size_t from = 0;
  while (from < seen.size() && loaded.size() < scenes)
    loaded.insert(seen[from++]["name"].get<std::string>());
  ASSERT_EQ(loaded.size(), scenes) << "the run did not load every scene of the list";
  from -= 1;  // the start of the last scene loaded for the first time
  const std::int64_t afterFirst = seen[1]["kilobytes"].get<std::int64_t>();
  const std::int64_t baseline = seen[from]["kilobytes"].get<std::int64_t>();
  std::int64_t most = atEnd;
  for (std::size_t i = from; i < seen.size(); ++i)
    most = std::max(most, seen[i]["kilobytes"].get<std::int64_t>());
  for (std::size_t i = 1; i < seen.size(); i += list.size()) {
    std::printf("resident memory at scene %zu: %lld kB\n", i + 1,
                static_cast<long long>(seen[i]["kilobytes"].get<std::int64_t>()));
  }
  std::printf(
      "resident memory: %lld kB after the first level, %lld kB once every scene was loaded (scene "
      "%zu), %lld kB at most after, %lld kB at the end\n",
      static_cast<long long>(afterFirst), static_cast<long long>(baseline), from + 1,
      static_cast<long long>(most), static_cast<long long>(atEnd));
  EXPECT_LE(static_cast<double>(most), 1.1 * static_cast<double>(baseline))
      << "memory grew by more than a tenth over " << seen.size() - from << " scenes";
}

TEST(CampaignSoak, TheBotWinsEveryLevelOfTheListAndTheMoneyAddsUp) {
  const std::int32_t levels = SoakLevels();
  const std::uint32_t seed = 7;
  test::TempDirectory data;
  RegisterSoakWatch();
  const RunReport r = PlayLevels(data.Path(), levels, seed,
                                 {"--seconds", std::to_string(levels * 150)}, {"SoakWatch"});
  const std::int64_t atEnd = ResidentKilobytes();
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  ASSERT_EQ(r.Events("autoplayDone").size(), 1u)
      << "the run did not get through its levels in time";
  const std::vector<json> won = Outcomes(r, "won");
  ASSERT_EQ(won.size(), static_cast<std::size_t>(levels));
  const std::vector<std::string> list = LevelList();
  for (std::size_t i = 0; i < won.size(); ++i) {
    EXPECT_EQ(won[i]["scene"], list[i % list.size()])
        << "level " << i + 1 << ": the list wraps after its end";
  }
  EXPECT_EQ(r.Pref("Level"), levels + 1);
  EXPECT_GT(r.Events("autoplayChestRoom").size(), 0u) << "keys on the levels open the chest room";
  EXPECT_EQ(r.Pref("Money"), RewardsOffered(r) + ChestRoomMoney(r) - ShopPaid(r));
  EXPECT_GT(r.Events("autoplayShop").size(), 0u) << "the money saved buys skins in the shop";
  ExpectKeysAddUp(r);
  ExpectMemoryHolds(r, list, atEnd);
}

}  // namespace
}  // namespace klonkeroo::test
