// End to end: the game binary in a real window under Xvfb, a mouse click through xdotool, and
// F12 screenshots showing that the scene rendered and that the click reached the UI button (its
// tint is what only the pixels show).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"id": "Looks", "components": [
    {"type": "MaterialDefinition", "fields": {"Material": "ClickSky", "TopColor": [0, 0, 1, 1], "BottomColor": [0, 0, 1, 1]}},
    {"type": "MaterialDefinition", "fields": {"Material": "ClickRed", "Color": [1, 0, 0, 1]}},
    {"type": "RenderSettings", "fields": {"AmbientColor": [1, 1, 1, 1], "Skybox": "ClickSky"}}]},
  {"id": "Camera", "name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"id": "Box", "name": "Box", "position": [0, 2, 5], "components": [
    {"type": "MeshRenderer", "fields": {"Mesh": "Box", "Materials": ["ClickRed"]}}]},
  {"id": "Hud", "name": "Hud", "components": [{"type": "Canvas"}]},
  {"id": "Play", "name": "Play", "parent": "Hud", "components": [
    {"type": "RectTransform", "fields": {"SizeDelta": [400, 200, 0], "AnchoredPosition": [0, -400, 0]}},
    {"type": "Image", "fields": {"Color": [1, 1, 1, 1]}},
    {"type": "Button"},
    {"type": "ButtonTint", "fields": {"SelectedColor": [0, 1, 0, 1]}}]}
]})";

TEST(RenderWindow, AClickUnderXvfbReachesTheButtonAndShowsInTheScreenshot) {
  if (!fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  TempDirectory dir;
  const fs::path assets = dir.Path() / "assets";
  fs::copy(fs::path(KLONKEROO_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  dir.Write("assets/scenes/ClickTest.json", kScene);
  const fs::path data = dir.Path() / "data";
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--scene", "ClickTest",
                   "--window", "540x960"},
                  {"KLONKEROO_ASSETS=" + assets.string()}, data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();

  // The window is 540 x 960: the canvas at half scale, the button 200 x 100 pixels centred
  // 200 pixels below the middle (X counts rows from the top), as the state says.
  // A click away from the button first: it lifts a pause from a lost focus, if any.
  game.Move(270, 100);
  game.Click();
  ASSERT_TRUE(game.WaitForState([](const json& s) {
    return GameWindow::LiveButton(s, "", "Hud/Play").has_value();
  })) << "the button never came: "
      << game.LastState();
  const json button = *GameWindow::LiveButton(game.State(), "", "Hud/Play");
  EXPECT_EQ(button["x"], 270);
  EXPECT_EQ(button["y"], 680);
  const fs::path before = game.Screenshot(1);
  ASSERT_FALSE(before.empty()) << "no screenshot after F12";
  const PngImage first = ReadPng(before.string());
  ASSERT_TRUE(first.Ok);
  // The tint follows the selection in the frame the click arrives; only screenshots show it.
  PngImage second;
  std::size_t shots = 1;
  ASSERT_TRUE(game.ClickButton("", "Hud/Play", [&](const json&) {
    second = ReadPng(game.Screenshot(++shots).string());
    return second.Ok && second.At(270, 680).Near({0, 1, 0, 1}, 10);
  })) << "the button never showed selected";
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";

  ASSERT_EQ(first.Width, 540);
  ASSERT_EQ(first.Height, 960);
  // The scene rendered: blue sky at the top, the red box in the upper middle.
  EXPECT_TRUE(first.At(270, 10).Near({0, 0, 1, 1}, 10)) << first.At(270, 10);
  // The box's centre, 2 m up at 5 m, is 2 / 5 / tan 30 of the half height above the middle:
  // row 480 - 333 from the top.
  EXPECT_TRUE(first.At(270, 147).Near({1, 0, 0, 1}, 10)) << first.At(270, 147);
  // The button was white, and the click selected it: green.
  EXPECT_TRUE(first.At(270, 680).Near({1, 1, 1, 1}, 10)) << first.At(270, 680);
  EXPECT_TRUE(second.At(270, 680).Near({0, 1, 0, 1}, 10)) << second.At(270, 680);
}

}  // namespace
}  // namespace klonkeroo::test
