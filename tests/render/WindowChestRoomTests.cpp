// End to end: the chest room in a real window under Xvfb. A copy of the game's assets plays a
// ride without enemies first; with three keys saved, winning it opens the chest room, three
// chests are opened, the leave button comes and leads back to the win screen underneath.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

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

// The test level without its enemies: the ride goes straight to the finish line.
bool WriteEmptyRide(const fs::path& assets) {
  std::ifstream in(assets / "scenes" / "TestLevel.json");
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded()) return false;
  nlohmann::json kept = nlohmann::json::array();
  for (nlohmann::json& object : scene["objects"]) {
    if (object.value("id", "").rfind("Enemy", 0) == 0) continue;
    if (!object.contains("components")) {
      kept.push_back(object);
      continue;
    }
    for (nlohmann::json& component : object["components"]) {
      if (component["type"] == "GameController") component["fields"]["Enemies"] = nlohmann::json::array();
    }
    kept.push_back(object);
  }
  scene["objects"] = kept;
  std::ofstream(assets / "scenes" / "EmptyRide.json", std::ios::trunc) << scene.dump(1);
  return true;
}

bool Greenish(const Rgb& c) { return c.G > 150 && c.G > c.R + 60 && c.G > c.B + 60; }
// A closed chest's wooden body.
bool Wooden(const Rgb& c) { return c.R > 120 && c.R > c.G + 40 && c.G > c.B + 20; }

TEST(RenderWindow, AWinWithThreeKeysOpensTheChestRoomWhereThreeChestsPay) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const fs::path assets = dir.Path() / "assets";
  ASSERT_TRUE(AssetsPlaying(GAME_ASSETS, assets, {"EmptyRide", "Tutorial"}));
  ASSERT_TRUE(WriteEmptyRide(assets));
  const std::string env = "KLONKEROO_ASSETS=" + assets.string();
  Output(env + " " + KLONKEROO_BINARY + " sim --data-dir " + data.string() + " --frames 1");
  Save(data, "Keys", 3);
  Save(data, "Money", 0);
  std::size_t shots = 0;
  {
    GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"}, {env},
                    data / "screenshots");
    ASSERT_TRUE(game.Ready()) << game.Problem();
    // The boot scene hands over to the level in the first frames, and a tap before that is
    // lost; taps after the start land on the control panel and do no harm.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    game.Move(270, 500);
    for (int tap = 0; tap < 3; ++tap) {
      game.Click();
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    // Chest 1 sits at (125, 355) of the window, chest 5 at (270, 500), chest 9 at (415, 645).
    const auto shows = [&](int x, int y, bool (*test)(const Rgb&), int tries) {
      for (int i = 0; i < tries; ++i) {
        const PngImage image = ReadPng(game.Screenshot(++shots).string());
        if (image.Ok && test(image.At(x, y))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
      return false;
    };
    ASSERT_TRUE(shows(125, 380, Wooden, 150)) << "no chest room after the ride";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the chests have grown in
    for (const auto& [x, y] : {std::pair{125, 355}, std::pair{270, 500}, std::pair{415, 645}}) {
      game.Move(x, y);
      game.Click();
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    // The leave button comes two seconds after the last key; it leaves the win screen, whose
    // x5 button is green.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    game.Move(270, 890);
    game.Click();
    EXPECT_TRUE(shows(270, 620, Greenish, 30)) << "no win screen after leaving the chest room";
    EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
  }
  EXPECT_EQ(Saved(data, "Keys"), 0);
  // Three different chests of 5 ... 45 on level 1.
  const int money = Saved(data, "Money");
  EXPECT_GE(money, 30);
  EXPECT_LE(money, 120);
  EXPECT_EQ(money % 5, 0);
  EXPECT_EQ(Saved(data, "Level"), 1) << "the win screen was not claimed";
}

}  // namespace
}  // namespace klonkeroo::test
