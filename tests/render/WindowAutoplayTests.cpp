// End to end: the attract mode's bot plays the first three levels of a fresh install in a real
// window, through the stand-in adverts that cover the screen after its claims (a press made
// while one is up does nothing, and the bot makes it again), and ends the game after its third
// claim. Every step is read from the play state; a screenshot of an advert is kept for a person
// to look at (KLONKEROO_KEEP_SCREENSHOTS).

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

std::string Prefs(const fs::path& data, const std::string& command) {
  return Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " " +
                command + " 2>&1");
}

TEST(RenderWindow, TheBotPlaysThreeLevelsThroughTheStandInAdverts) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
#ifdef KLONKEROO_SANITIZED
  GTEST_SKIP()
      << "three whole levels in real time; the sanitizer build plays them too slowly to wait for";
#endif
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960",
                   "--autoplay", "--levels", "3"},
                  {}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();

  // Watches every state until the bot ends the game: the levels it reached and the adverts
  // that covered the screen on the way.
  std::set<int> levels;
  int adverts = 0;
  bool advertUp = false;
  std::size_t shots = 0;
  game.WaitForState([&](const json& s) {
    levels.insert(s.value("level", -1));
    const bool up = s.value("advert", false);
    if (up && !advertUp && ++adverts == 1)
      KeepScreenshot(game.Screenshot(++shots), "autoplay-advert.png");
    advertUp = up;
    return false;
  });
  ASSERT_FALSE(game.Running()) << "the bot did not end the game in time: " << game.LastState();
  EXPECT_GE(adverts, 1) << "no stand-in advert came between the levels";
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4})) << "levels 1 to 3 played, then the fourth's start";
  EXPECT_EQ(Prefs(data, "get Level"), "4") << "three levels won";
}

}  // namespace
}  // namespace klonkeroo::test
