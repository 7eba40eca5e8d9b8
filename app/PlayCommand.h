#pragma once
// `klonkeroo play [--data-dir DIR] [--scene NAME] [--window WxH] [--fullscreen] [--dev]`: the game
// in a window; --dev adds the developer tools (DevOverlay.h). Without a display it says so and
// runs the headless game instead.

#include <string>
#include <vector>

namespace klonkeroo {

int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace klonkeroo
