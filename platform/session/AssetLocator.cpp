/*
 * Tries candidate folders in order and returns the first that holds the boot scene, as an
 * absolute, normalized path that stays valid if the working directory changes later.
 */
#include "platform/session/AssetLocator.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace klonkeroo {
namespace {

bool HoldsAssets(const std::filesystem::path& dir) {
  // With an error code, a folder that can't be examined gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "scenes" / "Boot.json", ec);
}

}  // namespace

std::optional<std::filesystem::path> FindAssets(std::string* problem) {
  std::error_code ec;
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("KLONKEROO_ASSETS"); env != nullptr && *env != '\0') {
    if (HoldsAssets(env)) return std::filesystem::absolute(env, ec).lexically_normal();
    if (problem != nullptr) {
      *problem = std::string("KLONKEROO_ASSETS is ") + env + ", which holds no scenes/Boot.json";
    }
    return std::nullopt;
  }
  std::vector<std::filesystem::path> candidates;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    candidates.push_back(exe.parent_path() / "assets");
    // For /usr/bin/game this gives /usr/share/klonkeroo/assets.
    candidates.push_back(exe.parent_path().parent_path() / "share" / "klonkeroo" / "assets");
  }
  // Also the only candidate when the executable's link can't be read.
  candidates.push_back(std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets");
  for (const auto& dir : candidates) {
    if (HoldsAssets(dir)) return std::filesystem::absolute(dir, ec).lexically_normal();
  }
  if (problem != nullptr)
    *problem = "cannot find the game's assets (set KLONKEROO_ASSETS to the assets folder)";
  return std::nullopt;
}

}  // namespace klonkeroo
