/*
 * Checks how a list of command-line arguments becomes run options, without starting a run. Each
 * test hands ParseSimOptions a list and looks at Error first, because an empty Error is what marks
 * the options as usable. FrameCount then turns length and step into the number of frames, which is
 * where most of the rules about defaults and precedence show.
 */
#include <gtest/gtest.h>

#include "platform/sim/SimOptions.h"

namespace klonkeroo {
namespace {

// An empty list must parse without error, and ten seconds at sixty frames a second give 600. The
// empty report file stands for no report asked for.
TEST(SimOptions, DefaultsAreTenSecondsAtSixtyFramesOnAPortraitScreen) {
  const SimOptionsResult parsed = ParseSimOptions({});
  ASSERT_TRUE(parsed.Error.empty());
  EXPECT_EQ(parsed.Options.FrameCount(), 600);
  EXPECT_EQ(parsed.Options.ScreenWidth, 1080);
  EXPECT_EQ(parsed.Options.ScreenHeight, 1920);
  EXPECT_EQ(parsed.Options.Seed, 1u);
  EXPECT_EQ(parsed.Options.Ads, AdsOutcome::Success);
  EXPECT_TRUE(parsed.Options.ReportFile.empty());
}

// Arguments for one parse and the frame count they must lead to.
struct FrameCase {
  std::vector<std::string> Args;
  std::int64_t Frames;
};

class SimOptionsFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SimOptionsFrames, CountsWholeFramesOfTheRun) {
  const SimOptionsResult parsed = ParseSimOptions(GetParam().Args);
  ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
  EXPECT_EQ(parsed.Options.FrameCount(), GetParam().Frames);
}

// 0.25 s at 0.1 s a frame is two and a half steps and gives 3 frames, not 2. One second at 0.1 s
// must give exactly 10, although 0.1 has no exact binary form. An explicit frame count ignores the
// step, so 7 stays 7 at 0.5 s, and zero frames is a valid run.
INSTANTIATE_TEST_SUITE_P(Table, SimOptionsFrames,
                         ::testing::Values(FrameCase{{"--seconds", "1"}, 60},
                                           FrameCase{{"--seconds", "1", "--dt", "0.1"}, 10},
                                           FrameCase{{"--seconds", "0.25", "--dt", "0.1"}, 3},
                                           FrameCase{{"--frames", "0"}, 0},
                                           FrameCase{{"--frames", "7", "--dt", "0.5"}, 7}),
                         [](const auto& testCase) {
                           // Joins the arguments into a name, so "--seconds", "1" becomes
                           // __seconds1. Rows need different arguments, or their names would
                           // clash.
                           std::string name;
                           for (const std::string& arg : testCase.param.Args) {
                             for (char c : arg)
                               name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// The seed is the largest unsigned 32-bit number and must arrive unchanged. Parsing succeeds
// although the test creates no s.json.
TEST(SimOptions, ReadsEveryOption) {
  const SimOptionsResult parsed = ParseSimOptions(
      {"--data-dir", "/tmp/x", "--scene", "Level1", "--screen", "720x1280", "--script", "s.json",
       "--report", "-", "--seed", "4294967295", "--ads", "none", "--log"});
  ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
  const SimOptions& o = parsed.Options;
  EXPECT_EQ(o.DataDirectory, "/tmp/x");
  EXPECT_EQ(o.Scene, "Level1");
  EXPECT_EQ(o.ScreenWidth, 720);
  EXPECT_EQ(o.ScreenHeight, 1280);
  EXPECT_EQ(o.ScriptFile, "s.json");
  EXPECT_EQ(o.ReportFile, "-");
  EXPECT_EQ(o.Seed, 4294967295u);
  EXPECT_EQ(o.Ads, AdsOutcome::None);
  EXPECT_TRUE(o.Log);
}

// With a level count and no length, the length is a cap that grows with the number of levels. An
// explicit 20 s replaces that cap and gives 20 times 60, or 1200 frames.
TEST(SimOptions, AutoplayOfSomeLevelsLastsUntilTheyArePlayedWithinACap) {
  const SimOptionsResult open = ParseSimOptions({"--autoplay"});
  ASSERT_TRUE(open.Error.empty()) << open.Error;
  EXPECT_TRUE(open.Options.Autoplay);
  EXPECT_EQ(open.Options.FrameCount(), 600) << "no level count: the usual ten seconds";

  const SimOptionsResult some = ParseSimOptions({"--autoplay", "--levels", "3"});
  ASSERT_TRUE(some.Error.empty()) << some.Error;
  EXPECT_EQ(some.Options.Levels, 3);
  EXPECT_DOUBLE_EQ(some.Options.Seconds, 3 * SimOptions::kAutoplaySecondsPerLevel);

  const SimOptionsResult capped =
      ParseSimOptions({"--seconds", "20", "--autoplay", "--levels", "3"});
  ASSERT_TRUE(capped.Error.empty()) << capped.Error;
  EXPECT_EQ(capped.Options.FrameCount(), 1200) << "an explicit length wins";
}

// Also covers values that look like numbers but can't be used: a seed one past the 32-bit range, a
// zero step, nan and inf, and a screen of width 0. Each row needs two entries, because the failure
// message prints both.
TEST(SimOptions, RefusesNumbersWithTrailingText) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--frames", "10x"},
                                               {"--seed", "-1"},
                                               {"--seed", "4294967296"},
                                               {"--dt", "0"},
                                               {"--dt", "nan"},
                                               {"--seconds", "inf"},
                                               {"--screen", "0x100"}}) {
    EXPECT_FALSE(ParseSimOptions(args).Error.empty()) << args[0] << " " << args[1];
  }
}

}  // namespace
}  // namespace klonkeroo
