#pragma once
// Where the game keeps the player's files (saved progress, the instance lock): the directory
// given with --data-dir DIR, else $XDG_DATA_HOME/klonkeroo, else $HOME/.local/share/klonkeroo.

#include <filesystem>
#include <string>

namespace klonkeroo {

class DataDirectory {
 public:
  static constexpr const char* Name = "klonkeroo";

  // Absolute and normalized once resolved; Error is empty while the directory is usable.
  std::filesystem::path Path;
  std::string Error;

  // Decides the directory without touching the disk; an empty string stands for an unset value.
  // A relative override is taken from workingDirectory; a relative XDG_DATA_HOME is ignored, as
  // the XDG base directory rules require.
  static DataDirectory Resolve(const std::string& overridePath, const std::string& xdgDataHome,
                               const std::string& home,
                               const std::filesystem::path& workingDirectory);
  // Resolve() from this process's environment and working directory, then Create().
  static DataDirectory Prepare(const std::string& overridePath);

  // Creates Path with its parents; false with Error set when that fails.
  bool Create();
};

}  // namespace klonkeroo
