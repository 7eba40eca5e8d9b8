// Where the ride brings the player in front of an enemy that walks up: far enough back that the
// whole figure stands in the middle of the view, with the bat clear of its face.

#include <gtest/gtest.h>

#include "tests/autoplay/AutoplayRun.h"
#include "tests/autoplay/StandOffWatch.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

TEST(Framing, WalkersStopTwoAndAHalfToThreeMetresAheadInTheMiddleOfTheView) {
  RegisterStandOffWatch();
  test::TempDirectory data;
  // The backyards: six walkers, each met on its own while the ride rolls on slowly.
  const RunReport r = PlayLevels(data.Path(), 1, 1, {"--scene", "Backyard"}, {"StandOffWatch"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  ASSERT_EQ(Outcomes(r, "won").size(), 1u) << r.Events("autoplay").size() << " outcomes";
  const auto watched = [&](const char* field) {
    return r.Field("StandOffWatch", "StandOffWatch", field);
  };
  ASSERT_GE(watched("Stands").get<int>(), 3) << "walkers that stopped in front of the player";
  EXPECT_GE(watched("Nearest").get<double>(), 2.5);
  EXPECT_LE(watched("Farthest").get<double>(), 3.0);
  EXPECT_LE(watched("WidestBearing").get<double>(), 12.0) << "degrees off the middle of the view";
}

}  // namespace
}  // namespace klonkeroo::test
