#pragma once
// Finds the game's assets folder wherever the binary is started from: $KLONKEROO_ASSETS, then
// next to the executable, then an install prefix (../share/klonkeroo/assets), then the source
// tree the binary was built from. A folder counts when it holds scenes/Boot.json.

#include <filesystem>
#include <optional>
#include <string>

namespace klonkeroo {

// The folder, or nullopt with `problem` saying why: nothing found, or a $KLONKEROO_ASSETS that
// names no assets folder (used as given or not at all, never quietly replaced by another).
std::optional<std::filesystem::path> FindAssets(std::string* problem = nullptr);

}  // namespace klonkeroo
