#pragma once
// `klonkeroo play [--data-dir DIR] [--scene NAME] [--window WxH] [--fullscreen]`: the game in a
// window. Without a display it says so and runs the headless game instead.

#include <string>
#include <vector>

namespace klonkeroo {

int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace klonkeroo
