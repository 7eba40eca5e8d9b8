#pragma once
// `klonkeroo prefs [--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY | reset`:
// reads and changes saved progress. Exit 0 on success, 1 when the store cannot be opened (or
// the game is running on it), 2 for a bad command line.

#include <iosfwd>
#include <string>
#include <vector>

namespace klonkeroo {

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace klonkeroo
