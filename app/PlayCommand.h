#pragma once
// `klonkeroo play [--data-dir DIR] [--scene NAME] [--window WxH] [--fullscreen] [--dev]
// [--state-file PATH]`: the game in a window; --dev adds the developer tools (DevOverlay.h),
// --state-file writes what a player would see after every frame (PlayStateFile.h). Without a
// display it says so and runs the headless game instead.

#include <string>
#include <vector>

namespace klonkeroo {

int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace klonkeroo
