// End to end: the skin shop in a real window under Xvfb. On the start screen of level 2 the
// skin button opens the shop; with 500 money and one bat left to win, the buy button wins the
// blue bat at once; back on the start screen the hands hold it, and the saved progress says so
// after the game has quit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/render/PngFile.h"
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

bool Blue(const Rgb& c) {
  return c.B > 120 && c.B > c.R + 70 && c.B > c.G + 50;
}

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
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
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
    GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"},
                    {}, data / "screenshots");
    ASSERT_TRUE(game.Ready()) << game.Problem();
    // The skin button slides in on the start screen.
    ASSERT_TRUE(game.WaitForState([](const json& s) {
      return s["screen"] == "start" && GameWindow::LiveButton(s, "OpenSkinShopClick").has_value();
    })) << "no skin button on the start screen: "
        << game.LastState();
    const PngImage before = ReadPng(game.Screenshot(++shots).string());
    ASSERT_TRUE(before.Ok);
    EXPECT_LT(BlueOnTheBat(before), 10) << "the wooden bat to start with";

    // The skin button is clicked until the shop is open.
    const auto shopOpen = [](const json& s) {
      return GameWindow::LiveButton(s, "BuyButtonClick").has_value();
    };
    ASSERT_TRUE(game.ClickButton("OpenSkinShopClick", "", shopOpen))
        << "the skin button opened no shop: " << game.LastState();
    ASSERT_TRUE(
        game.ClickButton("BuyButtonClick", "", [](const json& s) { return s["money"] == 0; }))
        << "the buy button bought nothing: " << game.LastState();
    // Back on the start screen the skin button takes presses again.
    ASSERT_TRUE(game.ClickButton("CloseShopClick", "",
                                 [](const json& s) {
                                   return GameWindow::LiveButton(s, "OpenSkinShopClick") &&
                                          !GameWindow::LiveButton(s, "CloseShopClick");
                                 }))
        << "the back button did not close the shop: " << game.LastState();
    // Only the pixels show what the hands hold.
    PngImage after;
    EXPECT_TRUE(game.WaitForState([&](const json&) {
      after = ReadPng(game.Screenshot(++shots).string());
      return after.Ok && BlueOnTheBat(after) > 120;
    })) << "the hands hold the blue bat";
    EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
  }
  EXPECT_EQ(Saved(data, "BatSkin"), 2);
  EXPECT_EQ(Saved(data, "OpenBatSkin3"), 1);
  EXPECT_EQ(Saved(data, "Money"), 0);
}

}  // namespace
}  // namespace klonkeroo::test
