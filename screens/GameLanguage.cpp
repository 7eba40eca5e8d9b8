#include "screens/GameLanguage.h"

#include <cstdlib>

namespace klonkeroo {

std::string GameLanguage() {
  // The usual order of the locale variables: the first one set wins.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    return std::string(value).rfind("ru", 0) == 0 ? "ru" : "en";
  }
  return "en";
}

}  // namespace klonkeroo
