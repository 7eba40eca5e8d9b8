// End to end: the skin shop in a real window under Xvfb. On the start screen of level 2 the
// skin button opens the shop; with 500 money and one bat left to win, the buy button wins the
// blue bat at once; back on the start screen the hands hold it, and the saved progress says so
// after the game has quit.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

int Saved(const fs::path& data, const std::string& key) {
  const std::string out = Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " get " + key);
  return out.empty() ? -1 : std::stoi(out);
}

void Save(const fs::path& data, const std::string& key, int value) {
  Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " set " + key + " " + std::to_string(value));
}

bool Greenish(const Rgb& c) { return c.G > 150 && c.G > c.R + 60 && c.G > c.B + 60; }
bool Blue(const Rgb& c) { return c.B > 120 && c.B > c.R + 70 && c.B > c.G + 50; }

// Blue pixels along the bat's barrel on the start screen of a 540 x 960 window, which runs from
// about (195, 345) down to (320, 590).
int BlueOnTheBat(const PngImage& image) {
  int blue = 0;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    for (int side = -4; side <= 4; side += 2) {
      const int x = static_cast<int>(195.0f + 125.0f * t) + side;
      const int y = static_cast<int>(345.0f + 245.0f * t);
      blue += Blue(image.At(x, y)) ? 1 : 0;
    }
  }
  return blue;
}

TEST(RenderWindow, TheSkinButtonOpensTheShopWhereABoughtBatGoesIntoTheHands) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  // A first launch seeds the progress; then the player is on level 2 with every shop bat but
  // the blue one (entry 2).
  Output(std::string(KLONKEROO_BINARY) + " sim --data-dir " + data.string() + " --frames 1");
  Save(data, "Level", 2);
  Save(data, "Money", 500);
  for (int bat : {2, 4, 5, 6}) Save(data, "OpenBatSkin" + std::to_string(bat), 1);
  std::size_t shots = 0;
  {
    GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"}, {},
                    data / "screenshots");
    ASSERT_TRUE(game.Ready()) << game.Problem();
    ASSERT_TRUE(WaitForTheLevel(game, shots)) << "the level never showed";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the skin button slides in
    const PngImage before = ReadPng(game.Screenshot(++shots).string());
    ASSERT_TRUE(before.Ok);
    EXPECT_LT(BlueOnTheBat(before), 10) << "the wooden bat to start with";

    // Waits until a screenshot shows the buy button (green) or no longer shows it.
    const auto waitForShop = [&](bool open) {
      for (int i = 0; i < 60; ++i) {
        const PngImage image = ReadPng(game.Screenshot(++shots).string());
        if (image.Ok && Greenish(image.At(147, 905)) == open) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
      return false;
    };
    game.Move(465, 860);
    game.Click();
    ASSERT_TRUE(waitForShop(true)) << "the skin button opened no shop";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // everything slid home
    game.Move(147, 905);
    game.Click();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    game.Move(55, 55);
    game.Click();
    ASSERT_TRUE(waitForShop(false)) << "the back button did not close the shop";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const PngImage after = ReadPng(game.Screenshot(++shots).string());
    ASSERT_TRUE(after.Ok);
    EXPECT_GT(BlueOnTheBat(after), 120) << "the hands hold the blue bat";
    EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
  }
  EXPECT_EQ(Saved(data, "BatSkin"), 2);
  EXPECT_EQ(Saved(data, "OpenBatSkin3"), 1);
  EXPECT_EQ(Saved(data, "Money"), 0);
}

}  // namespace
}  // namespace klonkeroo::test
