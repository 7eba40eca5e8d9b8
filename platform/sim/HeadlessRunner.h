#pragma once
// `klonkeroo sim`: the same game with no window, audio device or GPU, at a fixed frame time,
// driven by a script, writing a report. Exit codes: 0 after a run; 1 when the game cannot
// start (data directory in use or unusable, or --render without an off-screen context) or a
// screenshot cannot be written; 2 for bad arguments or a scene or script that
// cannot be loaded, with a one-line message on stderr; 3 (kScriptMissed) after a whole run in
// which a script step found nothing to act on (each such step is an error event of the run).

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/session/Resident.h"
#include "platform/sim/SimOptions.h"

namespace klonkeroo {

class Engine;

inline constexpr int kScriptMissed = 3;

struct RunnerIo {
  std::ostream& Out;
  std::ostream& Err;
  std::filesystem::path Assets;  // empty: found next to the binary or in the source tree
};

// `residents` (for runs in process: tests) join the run beside the bot, in every scene.
int RunSim(const SimOptions& options, RunnerIo io,
           const std::vector<ResidentComponent>& residents = {});
// Puts the game's autoplay bot into the run, to end it after `levels` won levels (0: never).
bool AddAutoplay(Engine& engine, std::int32_t levels, std::string* error);
int RunSimCommand(const std::vector<std::string>& args, RunnerIo io,
                  const std::vector<ResidentComponent>& residents = {});

}  // namespace klonkeroo
