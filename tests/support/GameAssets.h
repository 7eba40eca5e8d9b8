#pragma once
// A test's own assets folder with some of the game's real files in it (its project settings,
// words, prefabs or animations), so the scenes a test writes next to them load as the game's do.

#include <filesystem>
#include <initializer_list>

#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

// The assets the game ships with, in the source tree.
inline std::filesystem::path GameAssetsFolder() {
  return std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets";
}

// Copies each of `parts` (a file or a folder below the game's assets) to the same place in
// `assets`; a part the game does not have is left out.
inline void CopyGameAssets(const TempDirectory& assets,
                           std::initializer_list<std::filesystem::path> parts) {
  namespace fs = std::filesystem;
  for (const fs::path& part : parts) {
    const fs::path from = GameAssetsFolder() / part;
    if (!fs::exists(from)) continue;
    const fs::path to = assets.Path() / part;
    fs::create_directories(to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive);
  }
}

}  // namespace klonkeroo::test
