// End to end: the game binary in a real window under Xvfb, a mouse click through xdotool, and
// F12 screenshots showing that the scene rendered and that the click reached the UI button.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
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
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
  const int display = FreeDisplay();
  ASSERT_GT(display, 0) << "no free X display number";
  const std::string name = ":" + std::to_string(display);

  TempDirectory dir;
  const fs::path assets = dir.Path() / "assets";
  fs::copy(fs::path(KLONKEROO_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  dir.Write("assets/scenes/ClickTest.json", kScene);
  const fs::path data = dir.Path() / "data";

  Child xvfb({"/usr/bin/Xvfb", name, "-screen", "0", "800x1000x24", "-nolisten", "tcp"}, {});
  ASSERT_TRUE(xvfb.Started());
  ASSERT_TRUE(WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }))
      << "Xvfb did not come up on " << name;

  Child game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--scene", "ClickTest", "--window", "540x960"},
             {"DISPLAY=" + name, "KLONKEROO_ASSETS=" + assets.string()});
  ASSERT_TRUE(game.Started());
  const std::string xdotool = "DISPLAY=" + name + " /usr/bin/xdotool ";
  std::string window;
  ASSERT_TRUE(WaitFor([&] {
    window = Output(xdotool + "search --name Klonkeroo 2>/dev/null | head -n 1");
    return !window.empty() || !game.Running();
  }));
  ASSERT_TRUE(game.Running()) << "the game ended before its window showed";
  ASSERT_FALSE(window.empty());
  Output(xdotool + "windowfocus --sync " + window);

  const fs::path shots = data / "screenshots";
  const auto screenshot = [&](std::size_t count) {
    Output(xdotool + "key --window " + window + " F12");
    return WaitFor([&] { return Screenshots(shots).size() >= count; });
  };
  // The window is 540 x 960: the canvas at half scale, the button 200 x 100 pixels centred
  // 200 pixels below the middle (X counts rows from the top).
  const auto click = [&](int x, int y) {
    Output(xdotool + "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    Output(xdotool + "click --window " + window + " 1");
  };
  // A click away from the button first: it lifts a pause from a lost focus, if any.
  click(270, 100);
  ASSERT_TRUE(screenshot(1)) << "no screenshot after F12";
  const fs::path before = Screenshots(shots).front();
  click(270, 680);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(screenshot(2)) << "no second screenshot after F12";
  fs::path after;
  for (const fs::path& f : Screenshots(shots)) {
    if (f != before) after = f;
  }
  Output(xdotool + "key --window " + window + " Escape");
  EXPECT_TRUE(WaitFor([&] { return !game.Running(); })) << "Escape did not end the game";

  const PngImage first = ReadPng(before.string());
  const PngImage second = ReadPng(after.string());
  ASSERT_TRUE(first.Ok && second.Ok);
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
