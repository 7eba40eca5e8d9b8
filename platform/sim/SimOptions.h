#pragma once
// The command line of `klonkeroo sim` (and of `play`, which takes the same options):
//   [--data-dir DIR] [--scene NAME] [--seconds S | --frames N] [--dt SEC] [--screen WxH]
//   [--script FILE] [--report FILE|-] [--seed N] [--ads success|fail|none] [--log]
//   [--render [--screenshot FILE --at T]...]
// Only --render touches the GPU: it draws every frame off-screen at the --screen size, and
// each --screenshot saves, as a PNG, the frame whose unscaled time first reaches its --at.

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
  std::string Scene;         // empty: start in the boot scene
  double Seconds = 10.0;     // unscaled
  std::optional<std::int64_t> Frames;
  double FrameTime = 1.0 / 60.0;
  int ScreenWidth = 1080;
  int ScreenHeight = 1920;
  std::string ScriptFile;
  std::string ReportFile;    // "-": standard output; empty: no report
  std::uint32_t Seed = 1;
  AdsOutcome Ads = AdsOutcome::Success;
  bool Log = false;
  bool Render = false;
  std::vector<ScreenshotRequest> Screenshots;

  std::int64_t FrameCount() const;
};

struct SimOptionsResult {
  SimOptions Options;
  std::string Error;  // one line naming the bad argument; empty when the line was good
};

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);

}  // namespace klonkeroo
