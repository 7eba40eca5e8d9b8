// The bot on the campaign's throwing levels: on the ball level it throws at the beach balls that
// hold the ride as it does at enemies, so the ride goes on, each struck dummy flies through its
// hoop, and the level is won; on the woodyard a knife thrown at the walker behind the pane of
// glass across the road breaks it, and the flower pots standing on it drop to the ground.

#include <gtest/gtest.h>

#include <string>

#include "tests/autoplay/AutoplayRun.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

TEST(BallLevel, TheBotKnocksTheBeachBallsAwayAndWinsWithBothHoopsCheered) {
  TempDirectory data;
  const RunReport r = PlayLevels(data.Path(), 1, 3, {"--scene", "Skyline", "--seconds", "60"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  const std::vector<json> won = Outcomes(r, "won");
  ASSERT_EQ(won.size(), 1u) << "the ride did not get past the beach balls to the finish";
  EXPECT_EQ(won[0]["scene"], "Skyline");
  EXPECT_EQ(r.Field("Player", "Player", "Weapon"), "Throwable");
  for (const std::string ball : {"Beachball 1", "Beachball 2"}) {
    EXPECT_EQ(r.Field(ball + "/Body", "Rigidbody", "IsKinematic"), false)
        << ball << " still waits on the track";
  }
  for (const std::string hoop : {"Dummy 1 Hoop", "Dummy 2 Hoop"}) {
    EXPECT_EQ(r.Field(hoop, "HoopChecker", "_isEmpty"), false) << "no body went through " << hoop;
  }
}

TEST(GlassLevel, AKnifeBreaksThePaneAcrossTheRoadAndThePotsOnItDrop) {
  TempDirectory data;
  const RunReport r = PlayLevels(data.Path(), 1, 2, {"--scene", "Woodyard", "--seconds", "60"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  for (const json& e : r.Events("error")) ADD_FAILURE() << e["text"];
  const std::vector<json> won = Outcomes(r, "won");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0]["attempt"], 1);
  EXPECT_EQ(r.Field("Glass 1", "Glass", "_isBroken"), true);
  for (const std::string pot : {"Glass 1 Pot 1", "Glass 1 Pot 2"}) {
    EXPECT_EQ(r.Field(pot, "Rigidbody", "IsKinematic"), false) << pot << " was never let fall";
    const json* object = r.Object(pot);
    ASSERT_NE(object, nullptr) << pot;
    EXPECT_LT((*object)["position"][1].get<double>(), 1.0)
        << pot << " did not come down from the frame";
  }
}

}  // namespace
}  // namespace klonkeroo::test
