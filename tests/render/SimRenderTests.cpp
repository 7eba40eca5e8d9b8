// `klonkeroo sim --render`: screenshots of chosen frames at the screen size, and refused
// options.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/HeadlessRunner.h"
#include "tests/render/PngFile.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

// Runs the sim command inside the test process and judges it by its exit code, its error text and
// the PNG files it leaves. RunSimIn puts a data directory under the test's own temporary directory
// ahead of the given options, which keeps one run's data apart from another's, and hands back the
// error text when asked. One test takes two pictures in a single run and reads them back; a table
// of bad command lines must each give exit code 2 and a telling message.
int RunSimIn(const TempDirectory& dir, std::vector<std::string> args, std::string* err = nullptr) {
  std::ostringstream out, errors;
  args.insert(args.begin(), {"--data-dir", (dir.Path() / "data").string()});
  const int code =
      RunSimCommand(args, {out, errors, std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets"});
  if (err != nullptr) *err = errors.str();
  return code;
}

TEST(RenderSim, ScreenshotsAreWrittenAtTheScreenSize) {
  TempDirectory dir;
  const std::string first = (dir.Path() / "first.png").string();
  const std::string later = (dir.Path() / "later.png").string();
  std::string err;
  // Each --at gives the time for the --screenshot before it: one picture at 0 s and one at 0.5 s,
  // both within the 1 s run.
  ASSERT_EQ(RunSimIn(dir,
                     {"--scene", "RenderTest", "--seconds", "1", "--screen", "90x160", "--render",
                      "--screenshot", first, "--at", "0", "--screenshot", later, "--at", "0.5"},
                     &err),
            0)
      << err;
  for (const std::string& file : {first, later}) {
    const PngImage image = ReadPng(file);
    ASSERT_TRUE(image.Ok) << file;
    EXPECT_EQ(image.Width, 90);
    EXPECT_EQ(image.Height, 160);
  }
  // The scene's sky is at the top of the picture (PNG rows run top down), not the background.
  const PngImage image = ReadPng(later);
  // Column 45 is the middle of the 90, and row 0 is the topmost.
  const Rgb top = image.At(45, 0);
  EXPECT_TRUE(top.Near({0.25f, 0.5f, 0.95f, 1}, 12)) << top;
  // The particles moved between the two frames: the pictures differ.
  EXPECT_NE(ReadPng(first).Pixels, image.Pixels);
}

struct BadOptionCase {
  const char* Name;
  std::vector<std::string> Args;
  // Text that must occur somewhere in the error output.
  const char* Mentions;
};

class BadRenderOptionTest : public testing::TestWithParam<BadOptionCase> {};

TEST_P(BadRenderOptionTest, ExitsWithTwoNamingTheProblem) {
  TempDirectory dir;
  std::string err;
  EXPECT_EQ(RunSimIn(dir, GetParam().Args, &err), 2);
  EXPECT_NE(err.find(GetParam().Mentions), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a.png"));
}

// A file and its time go together, so each is also tried without the other; AfterTheEnd asks for
// second 2 of a run that lasts 1 s.
INSTANTIATE_TEST_SUITE_P(
    Render, BadRenderOptionTest,
    testing::Values(
        BadOptionCase{"NegativeTime", {"--render", "--screenshot", "a.png", "--at", "-1"}, "--at"},
        BadOptionCase{"NotANumber", {"--render", "--screenshot", "a.png", "--at", "soon"}, "soon"},
        BadOptionCase{"AfterTheEnd",
                      {"--seconds", "1", "--render", "--screenshot", "a.png", "--at", "2"},
                      "after"},
        BadOptionCase{"NoTime", {"--render", "--screenshot", "a.png"}, "--at"},
        BadOptionCase{"TimeWithoutScreenshot", {"--render", "--at", "1"}, "--at"},
        BadOptionCase{"WithoutRender", {"--screenshot", "a.png", "--at", "1"}, "--render"},
        BadOptionCase{"NoFile", {"--render", "--screenshot"}, "--screenshot"}),
    CaseName());

}  // namespace
}  // namespace klonkeroo::test
