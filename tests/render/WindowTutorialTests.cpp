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

// The first lesson's panel in a 540x960 window is a dark veil 450 by 85 pixels whose middle is
// 265 pixels from the top. Its two ends, clear of the words, are compared with the view just
// above the panel.
bool LessonShown(const PngImage& image) {
  double inside = 0.0, above = 0.0;
  int insideCount = 0, aboveCount = 0;
  for (int x : {56, 64, 72, 468, 476, 484}) {
    for (int y = 236; y < 296; y += 4) {
      inside += Luma(image.At(x, y));
      ++insideCount;
    }
    for (int y = 198; y < 214; y += 2) {
      above += Luma(image.At(x, y));
      ++aboveCount;
    }
  }
  return inside / insideCount < 0.7 * (above / aboveCount);
}

// Pixels of the purple a killed enemy's body turns, lit or shaded.
int DeathColourPixels(const PngImage& image) {
  int count = 0;
  for (int y = 0; y < image.Height; y += 2) {
    for (int x = 0; x < image.Width; x += 2) {
      const Rgb c = image.At(x, y);
      if (c.R > 45 && c.R > c.G + 30 && c.B > c.G + 45 && c.B < 230) ++count;
    }
  }
  return count;
}

constexpr int kRagdollPixels = 40;

TEST(RenderWindow, TheFirstDummyKnockedDownTakesTheFirstLessonAwayAndLeavesARagdoll) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb); scripts/setup installs it";
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed; scripts/setup installs it";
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
  // until the lesson goes. A struck body leaves the view within a fraction of a second, so
  // screenshots follow one another through the second half of each drag and right after it.
  bool hidden = false;
  int ragdoll = 0;
  const auto lookForTheBody = [&]() {
    const PngImage image = look();
    if (image.Ok) ragdoll = std::max(ragdoll, DeathColourPixels(image));
    return image;
  };
  for (int swipe = 0; swipe < 30 && !hidden; ++swipe) {
    const bool leftwards = swipe % 2 == 0;
    game.Move(leftwards ? 480 : 60, 620);
    game.Press();
    for (int step = 1; step <= 6; ++step) {
      game.Move(leftwards ? 480 - 70 * step : 60 + 70 * step, 620);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      if (step >= 3) {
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
  EXPECT_GE(ragdoll, kRagdollPixels) << "no fallen body in the death colour on any screenshot";
  EXPECT_TRUE(game.Quit()) << "Escape did not end the game";
}

}  // namespace
}  // namespace klonkeroo::test
