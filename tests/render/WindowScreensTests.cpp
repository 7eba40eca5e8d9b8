// End to end: the level's screens in a real window under Xvfb, on the small test level (one
// plain enemy, a bat swinger and a shield bearer), which a copy of the game's assets plays
// first. Left alone, the player is defeated and the lose screen offers a revive, which plays
// its advert and puts the player back on the ride. Swiping then clears the level, the win
// screen pays its reward on the plain claim and the next level starts, where the sound toggle
// goes off. After the game has quit, the saved progress says so.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

// Saved progress as `klonkeroo prefs get` reads it, once the game has let go of the store.
int Saved(const fs::path& data, const std::string& key) {
  const std::string out = Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " get " + key);
  return out.empty() ? -1 : std::stoi(out);
}

int Tracked(const fs::path& data, const std::string& kind) {
  std::ifstream tracking(data / "tracking.jsonl");
  std::string line;
  int count = 0;
  while (std::getline(tracking, line)) count += line.find("\"" + kind + "\"") != std::string::npos;
  return count;
}

bool Greenish(const Rgb& c) { return c.G > 150 && c.G > c.R + 60 && c.G > c.B + 60; }

TEST(RenderWindow, ReviveOnTheLoseScreenThenClaimTheWinAndTurnTheSoundOff) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  std::size_t shots = 0;
  const fs::path assets = dir.Path() / "assets";
  ASSERT_TRUE(AssetsPlaying(GAME_ASSETS, assets, {"TestLevel", "Tutorial"}));
  {
    GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                    {"KLONKEROO_ASSETS=" + assets.string()}, data / "screenshots");
    ASSERT_TRUE(game.Ready()) << game.Problem();
    // Waits until a screenshot shows the pixel at (x, y), counted from the top, green enough.
    const auto waitForGreen = [&](int x, int y, bool green, int tries) {
      for (int i = 0; i < tries; ++i) {
        const fs::path shot = game.Screenshot(++shots);
        if (shot.empty()) return false;
        const PngImage image = ReadPng(shot.string());
        if (image.Ok && Greenish(image.At(x, y)) == green) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
      return false;
    };
    // The boot scene hands over to the level in the first frames, and a tap before that is lost
    // (a sanitizer build is slow to get there); the first tap may also only lift a pause. Taps
    // after the start land on the control panel and do no harm.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    game.Move(270, 300);
    for (int tap = 0; tap < 3; ++tap) {
      game.Click();
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }

    // Left alone, the bat enemy defeats the player; the lose screen's revive button is green.
    ASSERT_TRUE(waitForGreen(270, 555, true, 240)) << "no lose screen with its revive button";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // done sliding in
    game.Move(270, 555);
    game.Click();
    // The advert counts down five seconds of real time and takes every press meanwhile; then the
    // player is back on the ride.
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    const bool revived = waitForGreen(270, 555, false, 3);
    ASSERT_TRUE(revived) << "the lose screen stayed after the revive";

    // Swipe through what is left of the level until the win screen's x5 button shows.
    bool won = false;
    game.Move(270, 620);
    game.Press();
#ifdef KLONKEROO_SANITIZED
    // A few frames a second: many swipes jump past the enemies between two frames.
    constexpr int kSwipes = 900;
#else
    constexpr int kSwipes = 400;
#endif
    for (int step = 0; step < kSwipes && !won; ++step) {
      game.Move(step % 2 == 0 ? 60 : 480, 620);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (step % 4 == 3) {
        const fs::path shot = game.Screenshot(++shots);
        const PngImage image = ReadPng(shot.string());
        won = image.Ok && Greenish(image.At(270, 620)) && Tracked(data, "complete") > 0;
      }
    }
    game.Release();
    ASSERT_TRUE(won) << "no win screen";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the buttons slide home
    game.Move(270, 760);
    game.Click();  // the plain claim
    // The next level starts about a second later; its sound toggle sits at the top right.
    EXPECT_TRUE(WaitFor([&] { return Tracked(data, "start") >= 2; })) << "the next level did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    game.Move(490, 45);
    game.Click();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
  }
  EXPECT_EQ(Saved(data, "Level"), 2);
  EXPECT_EQ(Saved(data, "Money"), 50) << "the plain claim of a level without chests";
  EXPECT_EQ(Saved(data, "Sound"), 0);
  EXPECT_EQ(Tracked(data, "complete"), 1);
}

}  // namespace
}  // namespace klonkeroo::test
