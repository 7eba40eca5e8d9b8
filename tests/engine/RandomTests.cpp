// The seedable generator: integer ranges exclude the top, float ranges include both ends,
// and a seed repeats its sequence exactly.

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

// Draws many numbers from seeded generators and checks their bounds, coverage and repeatability.
// The integer and float suites each run one loop of 2000 draws over a table of ranges, and the
// fixed seeds give the same draws on each run, so the coverage checks do not fail now and then by
// chance. The last tests compare whole sequences, first between generators and then through the
// static Random functions, where InitState sets the seed.
struct IntRangeCase {
  const char* Name;
  std::int32_t Min;
  std::int32_t Max;
};

class IntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRange, StaysBelowTheTopAndReachesEveryValue) {
  RandomGenerator random(7);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t v = random.Range(GetParam().Min, GetParam().Max);
    ASSERT_GE(v, GetParam().Min);
    ASSERT_LT(v, GetParam().Max);
    seen.insert(v);
  }
  // With the top excluded a range holds Max - Min values: from -1 to 2 these are -1, 0 and 1, so
  // 3. The draws are already known to be in bounds, so a set of that size holds every value.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(GetParam().Max - GetParam().Min));
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRange,
                         testing::Values(IntRangeCase{"Single", 4, 5}, IntRangeCase{"Coin", 0, 2},
                                         IntRangeCase{"AcrossZero", -1, 2},
                                         IntRangeCase{"Negative", -7, -3},
                                         IntRangeCase{"Die", 1, 7}),
                         CaseName());

TEST(IntRangeEdges, EmptyRangeGivesTheMinimumAndTheWidestRangeStaysInside) {
  RandomGenerator random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range is treated like an empty one and gives its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
  constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  // The width of this range is 2^32 - 1, more than a signed 32-bit integer can hold. Seeing both
  // signs shows that the draws are not stuck in one half.
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    const std::int32_t v = random.Range(lo, hi);
    ASSERT_LT(v, hi);
    sawNegative = sawNegative || v < 0;
    sawPositive = sawPositive || v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

struct FloatRangeCase {
  const char* Name;
  float Min;
  float Max;
};

class FloatRange : public testing::TestWithParam<FloatRangeCase> {};

TEST_P(FloatRange, StaysInsideBothEndsAndSpreadsAcrossThem) {
  RandomGenerator random(11);
  // Each starts at the opposite end so that the draws pull them apart.
  float lowest = GetParam().Max, highest = GetParam().Min;
  for (int i = 0; i < 2000; ++i) {
    const float v = random.Range(GetParam().Min, GetParam().Max);
    ASSERT_GE(v, GetParam().Min);
    ASSERT_LE(v, GetParam().Max);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  const float width = GetParam().Max - GetParam().Min;
  // The ends need not be hit exactly, only approached within one percent of the width. For -1000
  // to 1000 that is 20, so some draw must fall below -980 and another rise above 980.
  EXPECT_LT(lowest, GetParam().Min + width * 0.01f);
  EXPECT_GT(highest, GetParam().Max - width * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRange,
                         testing::Values(FloatRangeCase{"Unit", 0.0f, 1.0f},
                                         FloatRangeCase{"Negative", -3.0f, -1.0f},
                                         FloatRangeCase{"Wide", -1000.0f, 1000.0f}),
                         CaseName());

// Mixes float and integer draws, 100 numbers in all. The generator is taken by reference, so the
// caller's own state moves on.
std::vector<float> Draws(RandomGenerator& random) {
  std::vector<float> values;
  for (int i = 0; i < 50; ++i) {
    values.push_back(random.Value());
    values.push_back(static_cast<float>(random.Range(0, 1000)));
  }
  return values;
}

TEST(RandomSeed, SameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
  RandomGenerator first(42), second(42), other(43);
  const std::vector<float> a = Draws(first);
  EXPECT_EQ(a, Draws(second));
  EXPECT_NE(a, Draws(other));
  // This generator is 100 draws further on by now, so an equal sequence shows that Seed discards
  // the earlier state.
  first.Seed(42);
  EXPECT_EQ(a, Draws(first));
}

TEST(RandomSeed, GameFacadeFollowsTheEngineSeed) {
  Engine engine(KLONKEROO_ENGINE_FIXTURES);
  Random::InitState(9);
  std::vector<std::int32_t> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 100));
  Random::InitState(9);
  for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 100));
  EXPECT_EQ(a, b);
  // Float arguments choose the float overload, which may return its upper end, hence the check for
  // at most 3.
  const float v = Random::Range(2.0f, 3.0f);
  EXPECT_GE(v, 2.0f);
  EXPECT_LE(v, 3.0f);
}

}  // namespace
}  // namespace klonkeroo::test
