// The ball range as the game ships it, played by its own pointer script: the crosshair hint
// comes up, a thrown ball knocks the beach ball off the track and the ride goes on, each dummy a
// ball strikes flies through its hoop, which cheers once, and the ride ends at the finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  return json::parse(in, nullptr, false);
}

class BallRange : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path assets = GAME_ASSETS;
    GameRun run;
    run.WriteScene("BallRange", ReadJson(assets / "scenes" / "BallRange.json"));
    const json script =
        ReadJson(assets.parent_path() / "scripts" / "throwing" / "ball-range-win.json");
    report = new RunReport(
        run.Run({"--scene", "BallRange", "--seconds", "18", "--screen", "540x960"}, script));
  }
  static void TearDownTestSuite() {
    delete report;
    report = nullptr;
  }

  static RunReport* report;
};

RunReport* BallRange::report = nullptr;

TEST_F(BallRange, TheScriptedRideEndsOnTheWinScreen) {
  ASSERT_EQ(report->Code, 0) << report->Err;
  EXPECT_TRUE(report->Events("error").empty()) << report->Report["events"];
  EXPECT_TRUE(report->ActiveInHierarchy("Hud/WinPanel"));
  EXPECT_EQ(report->Field("Level", "GameController", "CurrentEnemyNumber"), 2)
      << "both dummies fell";
}

TEST_F(BallRange, TheHandsHoldABallAndEveryThrowWasOne) {
  EXPECT_EQ(report->Field("Player", "Player", "Weapon"), "Throwable");
  int thrown = 0;
  for (const json& object : report->Report["objects"]) {
    // The rig carries a template of each throwable; only the ball's is ever copied here.
    if (object["path"] == "Player/Knife" || object["path"] == "Player/Ball") continue;
    if (object["components"].contains("Knife")) {
      EXPECT_EQ(object["name"], "Ball") << object["path"];
      ++thrown;
    }
  }
  EXPECT_GE(thrown, 4) << "the one in the hand and the three that hit";
}

TEST_F(BallRange, TheBallKnockedTheBeachBallAwayAndTheCrosshairStayedUp) {
  EXPECT_EQ(report->Field("Beach Ball/Body", "Rigidbody", "IsKinematic"), false);
  EXPECT_FALSE(report->ActiveInHierarchy("Beach Ball/Slow Down"));
  EXPECT_FALSE(report->ActiveInHierarchy("Beach Ball/Guide"));
  EXPECT_TRUE(report->ActiveInHierarchy("Crosshair Tip/Crosshair"));
}

TEST_F(BallRange, EachStruckDummyFliesThroughItsHoopAndSetsItsConfettiOff) {
  for (const char* hoop : {"Hoop 1", "Hoop 2"}) {
    EXPECT_EQ(report->Field(hoop, "HoopChecker", "_isEmpty"), false) << hoop;
    EXPECT_TRUE(report->ActiveInHierarchy(std::string(hoop) + "/Confetti")) << hoop;
  }
}

}  // namespace
}  // namespace klonkeroo::test
