// End to end: the developer tools in the real game window under Xvfb. The overlay is hidden and
// shown with F1, an enemy is found by name in the scene tree and selected with the mouse, the
// game is paused and stepped one frame, and physics drawing shows the enemy's bones. Each step
// waits for the tools' state file to say it happened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

json DevState(const fs::path& data) {
  std::ifstream in(data / "dev" / "state.json");
  const json state = json::parse(in, nullptr, false);
  return state.is_object() ? state : json::object();
}

// Pixels of the picked-out bones' colour (255, 77, 255 drawn over the scene).
int BonePixels(const PngImage& image) {
  int count = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const Rgb p = image.At(x, y);
      if (p.R > 200 && p.G < 130 && p.B > 200) ++count;
    }
  }
  return count;
}

TEST(RenderWindow, TheDeveloperOverlaySelectsAnEnemyPausesStepsAndDrawsItsBones) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  GameWindow game({KLONKEROO_BINARY, "play", "--dev", "--data-dir", data.string(), "--scene",
                   "Playground", "--window", "540x960"},
                  {"KLONKEROO_ASSETS=" GAME_ASSETS}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();
  auto state = [&](const std::string& key) { return DevState(data).value(key, json()); };
  ASSERT_TRUE(game.WaitFor([&] { return state("overlay") == true; }))
      << "the tools never said they were there";
  std::size_t shots = 0;
  ASSERT_TRUE(game.WaitForState([](const json& s) { return s["screen"] == "start"; }))
      << "the level never showed: " << game.LastState();

  // F1 hides the overlay and shows it again.
  game.Run("key F1");
  ASSERT_TRUE(game.WaitFor([&] { return state("overlay") == false; }))
      << "F1 did not hide the overlay";
  game.Run("key F1");
  ASSERT_TRUE(game.WaitFor([&] { return state("overlay") == true; }))
      << "F1 did not show the overlay";

  // The scene panel opens at (6, 250): its search field under the title bar, the first row found
  // under that.
  game.Move(120, 286);
  game.Click();
  ASSERT_TRUE(game.WaitFor([&] { return state("typing") == true; }))
      << "the search field did not take the keyboard";
  game.Run("type --delay 30 Enemy");
  ASSERT_TRUE(game.WaitFor([&] { return state("search") == "Enemy"; }))
      << "the search field did not get the name";
  const fs::path searched = game.Screenshot(++shots);
  const char* keep = std::getenv("KLONKEROO_KEEP_SCREENSHOTS");
  if (keep != nullptr && !searched.empty()) {
    fs::copy_file(searched, fs::path(keep) / "dev-search.png",
                  fs::copy_options::overwrite_existing);
  }
  game.Move(60, 306);
  game.Click();
  ASSERT_TRUE(game.WaitFor([&] {
    const json selected = state("selected");
    return selected.is_string() && selected.get<std::string>().rfind("Enemy", 0) == 0;
  })) << "no enemy was selected; the search looked like "
      << searched;

  // Pause, one frame, physics drawing: the keys reach the tools, not the game.
  game.Run("key F2");
  ASSERT_TRUE(game.WaitFor([&] { return state("paused") == true; })) << "F2 did not pause";
  game.Run("key F3");
  ASSERT_TRUE(game.WaitFor([&] { return state("framesStepped") == 1; }))
      << "F3 did not step a frame";
  game.Run("key F4");
  ASSERT_TRUE(game.WaitFor([&] { return state("physicsDrawing") == true; }))
      << "F4 did not turn on physics drawing";
  const fs::path drawn = game.Screenshot(++shots);
  ASSERT_FALSE(drawn.empty());
  const PngImage image = ReadPng(drawn.string());
  ASSERT_TRUE(image.Ok);
  EXPECT_GT(BonePixels(image), 50) << "the selected enemy's bones were not drawn: " << drawn;
  EXPECT_EQ(state("framesStepped"), 1) << "the game went on while paused";
  // KLONKEROO_KEEP_SCREENSHOTS=DIR keeps the screenshots for a person to look at.
  if (keep != nullptr)
    fs::copy_file(drawn, fs::path(keep) / "dev-overlay.png", fs::copy_options::overwrite_existing);
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
}

}  // namespace
}  // namespace klonkeroo::test
