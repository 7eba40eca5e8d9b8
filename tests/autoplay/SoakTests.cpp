// A soak of the game as the autoplay bot plays it: fifty levels in five runs of ten, each
// from a fresh install with a random seed (printed with any failure, to replay it with
// `klonkeroo sim --autoplay --levels 10 --seed S`). Every run must get through its levels
// within its time, without an engine error, with saved progress that adds up.

#include <gtest/gtest.h>

#include <random>

#include "tests/autoplay/AutoplayRun.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

constexpr std::int32_t kLevelsPerRun = 10;
// Game time a run may take: a level takes well under a minute, with a retry or two to spare.
constexpr int kSecondsPerRun = kLevelsPerRun * 90;

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, TenLevelsOfAutoplayLeaveSavedProgressThatAddsUp) {
  const std::uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  test::TempDirectory data;
  const RunReport r =
      PlayLevels(data.Path(), kLevelsPerRun, seed, {"--seconds", std::to_string(kSecondsPerRun)});
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  ASSERT_EQ(r.Events("autoplayDone").size(), 1u)
      << "the run did not get through its levels in time";

  const std::vector<json> won = Outcomes(r, "won");
  const std::vector<json> lost = Outcomes(r, "lost");
  EXPECT_EQ(won.size(), static_cast<std::size_t>(kLevelsPerRun));
  EXPECT_EQ(r.Pref("Level"), static_cast<int>(won.size()) + 1);
  EXPECT_EQ(r.Pref("Money"), RewardsOffered(r) + ChestRoomMoney(r) - ShopPaid(r));
  EXPECT_EQ(Tracked(r, "complete"), static_cast<int>(won.size()));
  EXPECT_EQ(Tracked(r, "fail"), static_cast<int>(lost.size()));
  // Every attempt started its level, and so did the level after the last claim, where the run ends.
  EXPECT_EQ(Tracked(r, "start"), static_cast<int>(won.size() + lost.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(FiftyLevels, Soak, ::testing::Range(0, 5));

}  // namespace
}  // namespace klonkeroo::test
