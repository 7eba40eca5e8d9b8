// End to end: the chest room in a real window under Xvfb. A copy of the game's assets plays a
// ride without enemies first; with three keys saved, winning it opens the chest room, three
// chests are opened, the leave button comes and leads back to the win screen underneath.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

int Saved(const fs::path& data, const std::string& key) {
  const std::string out =
      Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " get " + key);
  return out.empty() ? -1 : std::stoi(out);
}

void Save(const fs::path& data, const std::string& key, int value) {
  Output(std::string(KLONKEROO_BINARY) + " prefs --data-dir " + data.string() + " set " + key +
         " " + std::to_string(value));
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
      if (component["type"] == "GameController")
        component["fields"]["Enemies"] = nlohmann::json::array();
    }
    kept.push_back(object);
  }
  scene["objects"] = kept;
  std::ofstream(assets / "scenes" / "EmptyRide.json", std::ios::trunc) << scene.dump(1);
  return true;
}

TEST(RenderWindow, AWinWithThreeKeysOpensTheChestRoomWhereThreeChestsPay) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const fs::path assets = dir.Path() / "assets";
  ASSERT_TRUE(AssetsPlaying(GAME_ASSETS, assets, {"EmptyRide", "Tutorial"}));
  ASSERT_TRUE(WriteEmptyRide(assets));
  const std::string env = "KLONKEROO_ASSETS=" + assets.string();
  Output(env + " " + KLONKEROO_BINARY + " sim --data-dir " + data.string() + " --frames 1");
  Save(data, "Keys", 3);
  Save(data, "Money", 0);
  {
    GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                    {env}, data / "screenshots");
    ASSERT_TRUE(game.Ready()) << game.Problem();
    // The boot scene hands over to the level; the first tap may only lift a pause.
    ASSERT_TRUE(game.WaitForState([](const json& s) { return s["screen"] == "start"; }))
        << "the level did not show: " << game.LastState();
    ASSERT_TRUE(game.ClickUntil(270, 500, [](const json& s) { return s["riding"] == true; }))
        << "the start tap did not start the ride: " << game.LastState();
    ASSERT_TRUE(game.WaitForState([](const json& s) { return s["chestRoom"] == true; }))
        << "no chest room after the ride: " << game.LastState();
    // Three of the nine chests, each once it has grown in.
    for (const char* chest : {"/Chest 1", "/Chest 5", "/Chest 9"}) {
      // Each chest pays into the money as it opens.
      const int before = game.State()["money"].get<int>();
      ASSERT_TRUE(game.ClickButton("OpenChest", chest,
                                   [&](const json& s) { return s["money"].get<int>() > before; }))
          << chest << " did not open: " << game.LastState();
    }
    // The leave button comes two seconds after the last key; it leaves to the win screen.
    const auto left = [](const json& s) { return s["chestRoom"] == false && s["screen"] == "win"; };
    EXPECT_TRUE(game.ClickButton("NoThanksButtonClick", "", left))
        << "no win screen after leaving the chest room: " << game.LastState();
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
