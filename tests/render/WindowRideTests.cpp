// End to end: the game in a real window under Xvfb, on the small test level, which a copy of
// the game's assets plays first. The boot scene hands over to it; a press starts the ride, a
// drag swings the bat left and then right (screenshots show it on that side of the view: only
// the pixels show where the bat is drawn), and swiping on kills the enemies that walk up until
// the rig reaches the finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

// Pixels of the wooden bat (lit or shaded) in the lower part of a third of the view.
int BatPixels(const PngImage& image, int fromX, int toX) {
  int count = 0;
  for (int y = image.Height / 2; y < image.Height; y += 2) {
    for (int x = fromX; x < toX; x += 2) {
      const Rgb c = image.At(x, y);
      if (c.R > 120 && c.G > 60 && c.G < 170 && c.B < 90 && c.R - c.B > 90) ++count;
    }
  }
  return count;
}

TEST(RenderWindow, TheBatFollowsTheDragAndKillsTheEnemiesOnTheRideToTheFinish) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const fs::path assets = dir.Path() / "assets";
  ASSERT_TRUE(AssetsPlaying(GAME_ASSETS, assets, {"TestLevel"}));
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                  {"KLONKEROO_ASSETS=" + assets.string()}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();
  std::size_t shots = 0;
  // The enemies walk up soon after the start: the bat is checked on a level already open. A
  // click lifts the pause a lost focus may have left; otherwise it is the start tap.
  ASSERT_TRUE(game.WaitForState([](const json& s) { return s["screen"] == "start"; }))
      << "the level did not show: " << game.LastState();
  ASSERT_TRUE(game.ClickUntil(270, 300, [](const json& s) { return s["riding"] == true; }))
      << "the start tap did not start the ride: " << game.LastState();
  // X counts rows from the top: the aiming centre of a 960-pixel window is 140 below the middle.
  game.Move(270, 620);
  game.Press();
  // Drags to (x, y) and takes screenshots until the bat shows in the third of the view it was
  // dragged to. A slow machine (a sanitizer build on a software renderer) needs more frames for
  // the hands to get there.
  const auto swing = [&](int x, int y, bool toLeft) -> bool {
    game.Move(x, y);
    return game.WaitForState([&](const json&) {
      const PngImage image = ReadPng(game.Screenshot(++shots).string());
      if (!image.Ok) return false;
      const int third = image.Width / 3;
      const int left = BatPixels(image, 0, third), right = BatPixels(image, 2 * third, image.Width);
      const int there = toLeft ? left : right, elsewhere = toLeft ? right : left;
      return there > 200 && there > 3 * elsewhere;
    });
  };
  EXPECT_TRUE(swing(60, 620, true))
      << "the bat did not swing to the left of the view: " << game.LastState();
  EXPECT_TRUE(swing(480, 600, false))
      << "the bat did not swing to the right of the view: " << game.Running() << game.LastState();

  // Swiping to and fro as the rig rides on kills the enemies that walk up and lets the ride
  // reach the finish (the enemies would otherwise defeat the player): a swipe each 18 frames.
  bool finished = false;
  for (int step = 0; !finished && !game.TimedOut() && game.Running(); ++step) {
    game.Move(step % 2 == 0 ? 60 : 480, 620);
    game.WaitFrames(18);
    finished = game.State()["screen"] == "win";
  }
  game.Release();
  EXPECT_TRUE(finished) << "the ride did not reach the finish: " << game.LastState();
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
}

}  // namespace
}  // namespace klonkeroo::test
