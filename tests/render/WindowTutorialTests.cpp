// End to end: a fresh install's first level in a real window under Xvfb. The start tap begins
// the ride, which stops in front of the first training dummy with the first lesson up; drags
// across the dummy knock it down, the lesson goes, and a screenshot shows the fallen body in
// the death colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XvfbSession.h"

namespace klonkeroo::test {
namespace {

double Luma(const Rgb& c) { return 0.3 * c.R + 0.59 * c.G + 0.11 * c.B; }

// The first lesson's panel in a 540x960 window is a dark veil from x 45 to 495 and y 222 to
// 307 (from the top). Its two ends, clear of the words, are compared with the view just beside
// the panel at the same heights, which the veil would darken to under half.
bool LessonShown(const PngImage& image) {
  double inside = 0.0, beside = 0.0;
  for (int y = 236; y < 296; y += 4) {
    for (int x : {52, 60, 480, 488}) inside += Luma(image.At(x, y));
    for (int x : {30, 38, 502, 510}) beside += Luma(image.At(x, y));
  }
  return inside < 0.7 * beside;
}

// Pixels of a killed dummy: its own colours pulled halfway toward a dark purple, lit or shaded
// (muted, with red and blue above green).
int DeathColourPixels(const PngImage& image) {
  int count = 0;
  for (int y = 0; y < image.Height; y += 2) {
    for (int x = 0; x < image.Width; x += 2) {
      const Rgb c = image.At(x, y);
      if (c.R > c.G + 12 && c.B > c.G + 12 && std::max({c.R, c.G, c.B}) < 200) ++count;
    }
  }
  return count;
}

// Every other pixel of every other row is counted: 12 is a body some metres off, far more
// than anything else in the level shows of that colour (nothing).
constexpr int kRagdollPixels = 12;

TEST(RenderWindow, TheFirstDummyKnockedDownTakesTheFirstLessonAwayAndLeavesARagdoll) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
#ifdef KLONKEROO_SANITIZED
  // A sanitizer build on a software renderer draws a few frames a second: the bat then jumps
  // past a standing dummy as often as it meets it, and a struck body is gone between two
  // screenshots. The same lesson and blow are played headless in both builds.
  GTEST_SKIP() << "needs the frame rate of an optimised build";
#endif
  TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  GameWindow game({KLONKEROO_BINARY, "play", "--data-dir", data.string(), "--window", "540x960"}, {},
                  data / "screenshots");
  ASSERT_TRUE(game.Ready()) << game.Problem();
  std::size_t shots = 0;
  const auto look = [&]() {
    const fs::path shot = game.Screenshot(++shots);
    return shot.empty() ? PngImage{} : ReadPng(shot.string());
  };

  // The first tap may only lift a pause, and taps after the start land on the control panel,
  // harmlessly.
  ASSERT_TRUE(WaitForTheLevel(game, shots)) << "the level did not show";
  game.Move(270, 620);
  for (int tap = 0; tap < 3; ++tap) {
    game.Click();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }

  // The ride brakes in front of the first dummy and the first lesson comes up.
  bool shown = false;
  for (int i = 0; i < 120 && !shown; ++i) {
    const PngImage image = look();
    ASSERT_TRUE(image.Ok);
    shown = LessonShown(image);
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ASSERT_TRUE(shown) << "the first lesson did not come up";

  // Drags across the dummy at the aiming height (140 pixels below the middle), to and fro,
  // until the lesson goes. The drags go in small steps: a slow build draws few frames a second,
  // and a bat that jumps far in one frame can pass through the dummy without touching it. A
  // struck body leaves the view within a fraction of a second, so screenshots are taken
  // through the middle of each drag, where the dummy stands, and at its end.
  bool hidden = false;
  int ragdoll = 0;
  const auto lookForTheBody = [&]() {
    const PngImage image = look();
    if (image.Ok) ragdoll = std::max(ragdoll, DeathColourPixels(image));
    return image;
  };
  constexpr int kSteps = 20;
  for (int swipe = 0; swipe < 30 && !hidden; ++swipe) {
    const bool leftwards = swipe % 2 == 0;
    const auto x = [&](int step) { return leftwards ? 480 - 21 * step : 60 + 21 * step; };
    game.Move(x(0), 620);
    game.Press();
    for (int step = 1; step <= kSteps; ++step) {
      game.Move(x(step), 620);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (step >= 8 && step <= 16 && step % 2 == 0) {
        ASSERT_TRUE(lookForTheBody().Ok);
      }
    }
    game.Release();
    const PngImage image = lookForTheBody();
    ASSERT_TRUE(image.Ok);
    hidden = !LessonShown(image);
  }
  ASSERT_TRUE(hidden) << "the first lesson stayed up";
  for (int i = 0; i < 12 && ragdoll < kRagdollPixels; ++i) {
    const PngImage image = look();
    ASSERT_TRUE(image.Ok);
    ragdoll = std::max(ragdoll, DeathColourPixels(image));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_GE(ragdoll, kRagdollPixels) << "no fallen, darkened body on any screenshot";
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
}

}  // namespace
}  // namespace klonkeroo::test
