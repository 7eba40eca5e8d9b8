#pragma once
// The language the game's texts are shown in: Russian when the desktop's locale is Russian,
// English otherwise.

#include <string>

namespace klonkeroo {

std::string GameLanguage();

}  // namespace klonkeroo
