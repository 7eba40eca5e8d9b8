// Touch input through pointer scripts: the press measured from the aiming centre in control
// units of 0.6 % of the screen width on three screen sizes, drags, the first-swipe release,
// the pop-up guard and throwing levels.

#include <gtest/gtest.h>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// X and Y are screen pixels with y growing upward: on 1080x1920 the aiming centre is at (540, 960
// - 280) = (540, 680).
struct PressCase {
  const char* Name;
  int Width, Height;
  double X, Y;
  double StartYaw, StartPitch;  // expected start aim: (-delta.y, delta.x) from a rest aim of 0
};

class Press : public ::testing::TestWithParam<PressCase> {};

// Runs a level for 1.5 s with the given pointer script and returns its report, so script steps
// have to fall before that time. The track length and the two hand borders set here replace the
// caller's values; the rest of the level is kept.
RunReport PressAndHold(int width, int height, const json& script, LevelParts level = {}) {
  level.TrackLength = 200;
  // The Y border of 200 is wider than the 1 / 0.006 = 166.67 units of a drag across the whole
  // screen, the longest one made here.
  level.Controller.update({{"HandBorderAngleY", 200}, {"HandBorderAngleX", 80}});
  GameRun run;
  run.WriteScene("Touch", LevelScene(level));
  RunReport r = run.Run({"--scene", "Touch", "--seconds", "1.5", "--screen",
                         std::to_string(width) + "x" + std::to_string(height)},
                        script);
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  return r;
}

// The script has no release, so the press is still held when the run ends and the start aim read
// from the report is the one it set.
TEST_P(Press, IsMeasuredFromTheAimingCentreInControlUnits) {
  const PressCase& c = GetParam();
  const RunReport r = PressAndHold(
      c.Width, c.Height, json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", c.X}, {"y", c.Y}}}));
  const json aim = r.Field("Player", "Player", "_startRotateHandsEuler");
  ASSERT_TRUE(aim.is_array()) << r.Report["objects"];
  // Element 0 is the pitch and element 1 the yaw. A press above the aiming centre gives a negative
  // pitch.
  EXPECT_NEAR(aim[0].get<double>(), c.StartPitch, 1e-3);
  EXPECT_NEAR(aim[1].get<double>(), c.StartYaw, 1e-3);
  EXPECT_EQ(r.Field("Hud", "GameUI", "_isPlayerHolding"), true) << "the start tap is still held";
  EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), true);
}

// Ten units to the right on 1080 pixels are (604.8 - 540) / 6.48 = 10, and on 720 pixels 43.2 /
// 4.32 = 10. For the tall screen y0 is 1325 - 1200 = 125, which ends as a pitch of about -58.6.
INSTANTIATE_TEST_SUITE_P(
    Screens, Press,
    ::testing::Values(
        // u = 6.48 px; the aiming centre is 280 scaled pixels below the middle.
        PressCase{"CentreOf1080x1920", 1080, 1920, 540, 680, 0, 0},
        PressCase{"TenUnitsRightOn1080x1920", 1080, 1920, 604.8, 680, 10, 0},
        // s = 1.25: y0 = 125 scales down to 100; (100 + 280) / 6.48 units up.
        PressCase{"TallScreenScalesHeightDown", 1080, 2400, 540, 1325, 0, -(100.0 + 280.0) / 6.48},
        // s = 2/3: y0 = 120 screen pixels are 180 reference pixels; u = 4.32 px.
        PressCase{"SmallScreenScalesHeightUpToTheReference", 720, 1280, 360 + 43.2, 760, 10,
                  -(180.0 + 280.0) / 4.32},
        // On a small screen the aiming centre is still 280 reference pixels below the middle.
        PressCase{"CentreOf540x960", 540, 960, 270, 480 - 140, 0, 0}),
    [](const ::testing::TestParamInfo<PressCase>& tested) {
      return std::string(tested.param.Name);
    });

TEST(Touch, ADragAcrossTheWholeWidthIsTheSameOnEveryScreen) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1080, 1920}, {720, 1280}}) {
    // This is 680 on the larger screen and 640 - 186.67 = 453.33 on the smaller one, so the drag
    // runs level through the aiming centre on both.
    const double y = height * 0.5 - 280.0 * (height / 1920.0);  // the aiming centre
    const RunReport r =
        PressAndHold(width, height,
                     json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 0}, {"y", y}},
                                  {{"t", 0.7}, {"pointer", "move"}, {"x", width}, {"y", y}}}));
    const json start = r.Field("Player", "Player", "_startRotateHandsEuler");
    const json target = r.Field("Player", "Player", "_targetRotateHandsEuler");
    // The start is subtracted because a press at the left edge already aims at -540 / 6.48 =
    // -83.33. The drag itself is 1080 / 6.48 = 720 / 4.32 = 166.67 units.
    EXPECT_NEAR(target[1].get<double>() - start[1].get<double>(), 1.0 / 0.006, 1e-2)
        << width << "x" << height;
  }
}

// The second press is never released, so a hold at the end of the run can only come from it, the
// first having ended at 0.8.
TEST(Touch, TheFirstReleaseEndsTheStartHoldAndLaterHoldsUseTheControlPanel) {
  const RunReport r =
      PressAndHold(1080, 1920,
                   json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                                {{"t", 0.8}, {"pointer", "up"}},
                                {{"t", 1.0}, {"pointer", "down"}, {"x", 700}, {"y", 680}}}));
  EXPECT_EQ(r.Field("Hud", "GameUI", "_isFirstSwipe"), false);
  EXPECT_EQ(r.Field("Hud", "GameUI", "_isPlayerHolding"), true)
      << "the control panel's press holds again";
  // The second press is 700 - 540 = 160 pixels right of the centre, about 24.7 units; a start aim
  // left over from the first press would be 0.
  const json aim = r.Field("Player", "Player", "_startRotateHandsEuler");
  EXPECT_NEAR(aim[1].get<double>(), 160.0 / 6.48, 1e-3)
      << "a new press restarts from its own position";
}

TEST(Touch, WhileThePopUpIsOpenTouchesAreIgnoredAndAHoldWaitsForALaterRelease) {
  LevelParts open;
  // Opens after the press at 0.5 and before the move at 0.7, so the hold begins normally and only
  // the drag and the release meet the open pop-up.
  open.Steps = {"0.6 popup 1"};
  json script = json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                             {{"t", 0.7}, {"pointer", "move"}, {"x", 800}, {"y", 680}},
                             {{"t", 0.8}, {"pointer", "up"}}});
  const RunReport held = PressAndHold(1080, 1920, script, open);
  EXPECT_EQ(held.Field("Hud", "GameUI", "_isPlayerHolding"), true)
      << "the release came while the pop-up was open";
  EXPECT_EQ(held.Field("Hud", "GameUI", "_isFirstSwipe"), true);
  // Had the move from 540 to 800 got through, the yaw would be 260 / 6.48, about 40 units.
  const json target = held.Field("Player", "Player", "_targetRotateHandsEuler");
  EXPECT_NEAR(target[1].get<double>(), 0.0, 1e-3)
      << "no drag reached the hands while the pop-up was open";

  // The second run repeats the ignored touches and adds a tap at 1.2 to 1.3, after the pop-up
  // closes at 1.1. Its release is the one that ends the hold.
  script.push_back({{"t", 1.2}, {"pointer", "down"}, {"x", 540}, {"y", 680}});
  script.push_back({{"t", 1.3}, {"pointer", "up"}});
  LevelParts closed;
  closed.Steps = {"0.6 popup 1", "1.1 popup 0"};
  const RunReport released = PressAndHold(1080, 1920, script, closed);
  EXPECT_EQ(released.Field("Hud", "GameUI", "_isPlayerHolding"), false);
}

TEST(Touch, OnAThrowingLevelAHoldSendsNoDrag) {
  LevelParts level;
  // The weapon is changed before the press at 0.5, so the whole touch happens with the throwable
  // in hand.
  level.Steps = {"0.1 weapon Throwable"};
  const RunReport r =
      PressAndHold(1080, 1920,
                   json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                                {{"t", 0.7}, {"pointer", "move"}, {"x", 900}, {"y", 900}}}),
                   level);
  EXPECT_EQ(r.Field("Hud", "GameUI", "_isPlayerHolding"), true);
  // With a drag sent, the move of 360 pixels to the right would have turned the target by about
  // 55.6 units; the hold itself is still registered.
  EXPECT_EQ(r.Field("Player", "Player", "_targetRotateHandsEuler"), json({0, 0, 0}));
  EXPECT_EQ(r.Field("Player", "Player", "_startSwipeKoef"), 1.0)
      << "the press left the bat's aim alone too";
}

}  // namespace
}  // namespace klonkeroo::test
