// End to end: a fresh install's first level in a real window under Xvfb. The start tap begins
// the ride, which stops in front of the first training dummy with the first lesson up; drags
// across the dummy knock it down and the lesson goes. A screenshot of the fallen body is kept
// for a person to look at (KLONKEROO_KEEP_SCREENSHOTS).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

TEST(RenderWindow, TheFirstDummyKnockedDownTakesTheFirstLessonAway) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
#ifdef KLONKEROO_SANITIZED
  // A sanitizer build on a software renderer draws a few frames a second: the bat then jumps
  // past a standing dummy as often as it meets it. The same lesson and blow are played
  // headless in both builds.
  GTEST_SKIP() << "needs the frame rate of an optimised build";
#endif
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                  {}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();

  // The first tap may only lift a pause.
  ASSERT_TRUE(game.WaitForState([](const json& s) { return s["screen"] == "start"; }))
      << "the level did not show: " << game.LastState();
  ASSERT_TRUE(game.ClickUntil(270, 620, [](const json& s) { return s["riding"] == true; }))
      << "the start tap did not start the ride: " << game.LastState();

  // The ride brakes in front of the first dummy and the first lesson comes up.
  ASSERT_TRUE(game.WaitForState([](const json& s) { return s["lesson"] == 0; }))
      << "the first lesson did not come up: " << game.LastState();
  const json before = game.State();

  // Drags across the dummy at the aiming height (140 pixels below the middle), to and fro,
  // until the lesson goes. The drags go in small steps, a frame or two apart: a bat that jumps
  // far in one frame can pass through the dummy without touching it.
  const auto knockedDown = [&](const json& s) {
    return s["lesson"] == -1 && s["enemiesDead"].get<int>() > before["enemiesDead"].get<int>();
  };
  constexpr int kSteps = 20;
  for (int swipe = 0; !knockedDown(game.State()) && !game.TimedOut() && game.Running(); ++swipe) {
    const bool leftwards = swipe % 2 == 0;
    const auto x = [&](int step) { return leftwards ? 480 - 21 * step : 60 + 21 * step; };
    game.Move(x(0), 620);
    game.Press();
    for (int step = 1; step <= kSteps; ++step) {
      game.Move(x(step), 620);
      game.WaitFrames(2);
    }
    game.Release();
    game.WaitFrames(2);
  }
  ASSERT_TRUE(game.WaitForState(knockedDown)) << "the first lesson stayed up: " << game.LastState();
  KeepScreenshot(game.Screenshot(1), "tutorial-knocked-down.png");
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
}

}  // namespace
}  // namespace klonkeroo::test
