// End to end: the level's screens in a real window under Xvfb, on the small test level (one
// plain enemy, a bat swinger and a shield bearer), which a copy of the game's assets plays
// first. Left alone, the player is defeated and the lose screen offers a revive, which plays
// its advert and puts the player back on the ride. Swiping then clears the level, the win
// screen pays its reward on the plain claim and the next level starts, where the sound toggle
// goes off. After the game has quit, the saved progress says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

// Saved progress as `klonkeroo prefs get` reads it, once the game has let go of the store.
int Saved(const fs::path& data, const std::string& key) {
  const std::string out =
      Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " get " + key);
  return out.empty() ? -1 : std::stoi(out);
}

int Tracked(const fs::path& data, const std::string& kind) {
  std::ifstream tracking(data / "tracking.jsonl");
  std::string line;
  int count = 0;
  while (std::getline(tracking, line)) count += line.find("\"" + kind + "\"") != std::string::npos;
  return count;
}

TEST(RenderWindow, ReviveOnTheLoseScreenThenClaimTheWinAndTurnTheSoundOff) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const fs::path assets = dir.Path() / "assets";
  ASSERT_TRUE(AssetsPlaying(GAME_ASSETS, assets, {"TestLevel", "Tutorial"}));
  {
    GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                    {"KLONKEROO_ASSETS=" + assets.string()}, data / "screenshots");
    ASSERT_TRUE(game.Ready()) << game.Problem();
    const auto screen = [](const char* name) {
      return [name](const json& s) { return s["screen"] == name; };
    };
    // The boot scene hands over to the level; the first tap may only lift a pause.
    ASSERT_TRUE(game.WaitForState(screen("start")))
        << "the level did not show: " << game.LastState();
    ASSERT_TRUE(game.ClickUntil(270, 300, [](const json& s) { return s["riding"] == true; }))
        << "the start tap did not start the ride: " << game.LastState();

    // Left alone, the bat enemy defeats the player; the lose screen offers a revive.
    ASSERT_TRUE(game.WaitForState(screen("lose"))) << "no lose screen: " << game.LastState();
    // The advert counts down five seconds of real time and takes every press meanwhile; then the
    // player is back on the ride.
    ASSERT_TRUE(game.ClickButton("ReviveButtonClick", "",
                                 [](const json& s) { return s["advert"] == true; }))
        << "the revive played no advert: " << game.LastState();
    ASSERT_TRUE(game.WaitForState([](const json& s) {
      return s["advert"] == false && s["playerAlive"] == true &&
             !GameWindow::LiveButton(s, "ReviveButtonClick");
    })) << "the lose screen stayed after the revive: "
        << game.LastState();

    // Swipe through what is left of the level until the win screen shows: a press, a drag and a
    // release each time, as a player swipes (the control panel takes presses from the frame after
    // the revive, so a press held from the revive's own frame would steer nothing). Each swipe
    // goes across in small steps a frame apart: on a loaded machine a jump across the screen
    // lands between two frames, and the bat leaps past the enemy without touching it.
    bool won = false;
    constexpr int kSteps = 20;
    for (int swipe = 0; !won && !game.TimedOut() && game.Running(); ++swipe) {
      const bool rightwards = swipe % 2 == 0;
      game.Move(rightwards ? 60 : 480, 620);
      game.Press();
      for (int step = 1; step <= kSteps; ++step) {
        game.Move(rightwards ? 60 + 21 * step : 480 - 21 * step, 620);
        game.WaitFrames(1);
      }
      game.Release();
      won = game.State()["screen"] == "win";
    }
    ASSERT_TRUE(won) << "no win screen: " << game.LastState();
    // The plain claim; the next level starts, with its sound toggle.
    const auto nextLevel = [](const json& s) { return s["level"] == 2 && s["screen"] == "start"; };
    ASSERT_TRUE(game.ClickButton("WinButtonClick", "", nextLevel))
        << "the next level did not start: " << game.LastState();
    EXPECT_TRUE(
        game.ClickButton("SoundButtonClick", "", [](const json& s) { return s["sound"] == false; }))
        << "the sound toggle did not turn the sound off: " << game.LastState();
    EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
  }
  EXPECT_EQ(Saved(data, "Level"), 2);
  EXPECT_EQ(Saved(data, "Money"), 50) << "the plain claim of a level without chests";
  EXPECT_EQ(Saved(data, "Sound"), 0);
  EXPECT_EQ(Tracked(data, "complete"), 1);
}

}  // namespace
}  // namespace klonkeroo::test
