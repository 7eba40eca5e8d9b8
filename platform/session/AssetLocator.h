#pragma once
// Finds the game's assets folder wherever the binary is started from: $KLONKEROO_ASSETS, then
// next to the executable, then an install prefix (../share/klonkeroo/assets), then the source
// tree the binary was built from. A folder counts when it holds scenes/Boot.json.

#include <filesystem>
#include <optional>

namespace klonkeroo {

std::optional<std::filesystem::path> FindAssets();

}  // namespace klonkeroo
