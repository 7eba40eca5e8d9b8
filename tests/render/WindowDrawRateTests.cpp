// A window that draws only 20 pictures a second (as a machine without a GPU might) plays the
// game as one drawing 60: the game advances in fixed ticks of 1/60 s, several per picture. The
// bot that wins the Dojo at 60 frames a second, and never at frames of 1/20 s, wins it here too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

// The Dojo is the fourth level; the bot wins it in about 22 s of play.
constexpr const char* kDojoLevel = "4";

std::string Prefs(const fs::path& data, const std::string& command) {
  return Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " " +
                command + " 2>&1");
}

TEST(RenderWindow, DrawingTwentyPicturesASecondTheBotWinsTheDojoAsAtSixty) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
#ifdef KLONKEROO_SANITIZED
  GTEST_SKIP()
      << "a real-time ride of a whole level; the sanitizer build plays it too slowly to wait for";
#endif
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  // Set before any launch on purpose, which prefs warns about; anything else it says is a fault.
  const std::string said = Prefs(data, std::string("set Level ") + kDojoLevel);
  ASSERT_TRUE(said.empty() || said.rfind("klonkeroo prefs: warning: ", 0) == 0) << said;
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960",
                   "--autoplay", "--levels", "1", "--draw-rate", "20"},
                  {}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();
  // Lifts a pause from a lost focus, if any; otherwise it is one more start tap.
  game.Move(270, 700);
  game.Click();
  // The bot ends the game once the level is played; a bot that never wins is stopped by the
  // test's time-out.
  EXPECT_TRUE(game.WaitForState([](const json& s) { return s["screen"] == "win"; }))
      << "the Dojo was not won: " << game.LastState();
  EXPECT_TRUE(game.WaitForExit()) << "the bot did not end the game after its claim";
  game.Quit();
  EXPECT_EQ(Prefs(data, "get Level"), "5") << "the Dojo won";
  EXPECT_EQ(Prefs(data, "get Money"), "50") << "its reward paid, as at 60 frames a second";
}

}  // namespace
}  // namespace klonkeroo::test
