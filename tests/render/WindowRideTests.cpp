// End to end: a fresh install of the game in a real window under Xvfb. The boot scene hands
// over to the first level; a press starts the ride, a drag swings the bat left and then right
// (screenshots show it on that side of the view), and the rig rides on to the finish.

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

TEST(RenderWindow, TheBatFollowsTheDragAsTheRigRidesToTheFinish) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"}, {},
                  data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();
  // A first click lifts the pause a lost focus may have left; otherwise it is the start tap.
  game.Move(270, 300);
  game.Click();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // X counts rows from the top: the aiming centre of a 960-pixel window is 140 below the middle.
  game.Move(270, 620);
  game.Press();
  game.Move(60, 620);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const fs::path left = game.Screenshot(1);
  ASSERT_FALSE(left.empty()) << "no screenshot after F12";
  game.Move(480, 600);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const fs::path right = game.Screenshot(2);
  ASSERT_FALSE(right.empty()) << "no second screenshot after F12";
  game.Release();

  // The test level is a ride of a quarter of a minute or so; give a slow machine three times that.
  EXPECT_TRUE(WaitFor([&] { return FinishTracked(data); }, 900)) << "the ride did not reach the finish";
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";

  const PngImage swungLeft = ReadPng(left.string());
  const PngImage swungRight = ReadPng(right.string());
  ASSERT_TRUE(swungLeft.Ok && swungRight.Ok);
  const int third = swungLeft.Width / 3;
  const int leftOnLeft = BatPixels(swungLeft, 0, third), leftOnRight = BatPixels(swungLeft, 2 * third, swungLeft.Width);
  const int rightOnLeft = BatPixels(swungRight, 0, third), rightOnRight = BatPixels(swungRight, 2 * third, swungRight.Width);
  EXPECT_GT(leftOnLeft, 200) << "the bat swung left";
  EXPECT_GT(leftOnLeft, 3 * leftOnRight) << leftOnLeft << " left, " << leftOnRight << " right";
  EXPECT_GT(rightOnRight, 200) << "the bat swung right";
  EXPECT_GT(rightOnRight, 3 * rightOnLeft) << rightOnLeft << " left, " << rightOnRight << " right";
}

}  // namespace
}  // namespace klonkeroo::test
