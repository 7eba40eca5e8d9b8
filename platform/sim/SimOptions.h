#pragma once
// The command line of `klonkeroo sim` (and of `play`, which takes the same options):
//   [--data-dir DIR] [--scene NAME] [--seconds S | --frames N] [--dt SEC] [--screen WxH]
//   [--script FILE] [--report FILE|-] [--seed N] [--ads success|fail|none] [--log]
//   [--render [--screenshot FILE --at T]...] [--autoplay [--levels N]] [--frame-costs FILE] [--dev]
// Only --render touches the GPU: it draws every frame off-screen at the --screen size, and
// each --screenshot saves, as a PNG, the frame whose unscaled time first reaches its --at.
// --autoplay lets the game's bot play through the pointer input (a script may still add to
// it); with --levels the run ends once the bot has won that many levels, and lasts at most
// kAutoplaySecondsPerLevel per level unless --seconds or --frames says otherwise.
// --frame-costs writes what each scene's frames cost in wall-clock time (see FrameCostLog).
// --dev runs the developer tools beside the game, reading all they can show every frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/session/GameSession.h"

namespace klonkeroo {

struct ScreenshotRequest {
  std::string File;
  double At = -1.0;  // unscaled seconds; negative until --at gives it
};

struct SimOptions {
  std::string DataDirectory;
  std::string Scene;      // empty: start in the boot scene
  double Seconds = 10.0;  // unscaled
  std::optional<std::int64_t> Frames;
  double FrameTime = 1.0 / 60.0;
  int ScreenWidth = 1080;
  int ScreenHeight = 1920;
  std::string ScriptFile;
  std::string ReportFile;  // "-": standard output; empty: no report
  std::uint32_t Seed = 1;
  AdsOutcome Ads = AdsOutcome::Success;
  bool Log = false;
  bool Render = false;
  std::vector<ScreenshotRequest> Screenshots;
  bool Autoplay = false;
  std::int32_t Levels = 0;  // 0: no limit
  std::string FrameCostsFile;
  bool Dev = false;  // the developer tools look on, every frame (the report must not change)

  static constexpr double kAutoplaySecondsPerLevel = 300.0;
  // The longest run asked for by --frames or --seconds: about two days of play at 60 frames a
  // second, hours of computer time; a run meant to go on for ever is a mistake to report.
  static constexpr std::int64_t kMaxFrames = 10'000'000;

  std::int64_t FrameCount() const;
};

struct SimOptionsResult {
  SimOptions Options;
  std::string Error;  // one line naming the bad argument; empty when the line was good
};

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);

}  // namespace klonkeroo
