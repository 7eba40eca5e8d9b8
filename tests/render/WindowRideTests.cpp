// End to end: the game in a real window under Xvfb, on the small test level, which a copy of
// the game's assets plays first. The boot scene hands over to it; a press starts the ride, a
// drag swings the bat left and then right (screenshots show it on that side of the view), and
// swiping on kills the enemies that walk up until the rig reaches the finish.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

bool FinishTracked(const fs::path& data) {
  std::ifstream tracking(data / "tracking.jsonl");
  std::string line;
  while (std::getline(tracking, line)) {
    if (line.find("\"complete\"") != std::string::npos) return true;
  }
  return false;
}

TEST(RenderWindow, TheBatFollowsTheDragAndKillsTheEnemiesOnTheRideToTheFinish) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const fs::path assets = dir.Path() / "assets";
  ASSERT_TRUE(AssetsPlaying(GAME_ASSETS, assets, {"TestLevel"}));
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                  {"KLONKEROO_ASSETS=" + assets.string()}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();
  std::size_t shots = 0;
  // The enemies walk up soon after the start: the bat is checked on a level already open.
  ASSERT_TRUE(WaitForTheLevel(game, shots)) << "the level did not show";
  // A first click lifts the pause a lost focus may have left; otherwise it is the start tap.
  game.Move(270, 300);
  game.Click();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // X counts rows from the top: the aiming centre of a 960-pixel window is 140 below the middle.
  game.Move(270, 620);
  game.Press();
  // Drags to (x, y) and takes screenshots until the bat shows in the third of the view it was
  // dragged to. A slow machine (a sanitizer build on a software renderer) needs more frames for
  // the hands to get there, and a press that only lifted a pause is made again.
  const auto swing = [&](int x, int y, bool toLeft) -> bool {
    for (int attempt = 0; attempt < 20; ++attempt) {
      game.Move(x, y);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const fs::path shot = game.Screenshot(++shots);
      if (shot.empty()) return false;
      const PngImage image = ReadPng(shot.string());
      if (!image.Ok) return false;
      const int third = image.Width / 3;
      const int left = BatPixels(image, 0, third), right = BatPixels(image, 2 * third, image.Width);
      const int there = toLeft ? left : right, elsewhere = toLeft ? right : left;
      if (there > 200 && there > 3 * elsewhere) return true;
      if (attempt % 4 == 3) {
        game.Release();
        game.Move(270, 620);
        game.Press();
      }
    }
    return false;
  };
  EXPECT_TRUE(swing(60, 620, true)) << "the bat did not swing to the left of the view";
  EXPECT_TRUE(swing(480, 600, false)) << "the bat did not swing to the right of the view";

  // Swiping to and fro as the rig rides on kills the enemies that walk up and lets the ride
  // reach the finish (the enemies would otherwise defeat the player). A slow machine gets a few
  // minutes.
  bool finished = false;
  for (int step = 0; step < 600 && !finished; ++step) {
    game.Move(step % 2 == 0 ? 60 : 480, 620);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    finished = FinishTracked(data);
  }
  game.Release();
  EXPECT_TRUE(finished) << "the ride did not reach the finish";
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
}

}  // namespace
}  // namespace klonkeroo::test
