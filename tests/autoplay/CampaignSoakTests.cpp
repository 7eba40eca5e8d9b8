// The bot through the whole list of levels from a fresh install, and on past its end where the
// list starts again: every level won, no engine error, and money that adds up to what the win
// screens and the chest rooms paid. `make soak` plays many more levels (KLONKEROO_SOAK_LEVELS)
// under the sanitizers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/autoplay/AutoplayRun.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

std::int32_t SoakLevels() {
  const char* set = std::getenv("KLONKEROO_SOAK_LEVELS");
  const std::int32_t levels = set != nullptr ? std::atoi(set) : 0;
  // By default the list once and the first level again.
  return levels > 0 ? levels : static_cast<std::int32_t>(LevelList().size()) + 1;
}

std::int64_t ChestRoomMoney(const RunReport& r) {
  std::int64_t sum = 0;
  for (const json& e : r.Events("autoplayChestRoom")) sum += e["money"].get<std::int64_t>();
  return sum;
}

TEST(CampaignSoak, TheBotWinsEveryLevelOfTheListAndTheMoneyAddsUp) {
  const std::int32_t levels = SoakLevels();
  const std::uint32_t seed = 7;
  test::TempDirectory data;
  const RunReport r =
      PlayLevels(data.Path(), levels, seed, {"--seconds", std::to_string(levels * 150)});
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
  EXPECT_EQ(r.Pref("Money"), RewardsOffered(r) + ChestRoomMoney(r));
}

}  // namespace
}  // namespace klonkeroo::test
