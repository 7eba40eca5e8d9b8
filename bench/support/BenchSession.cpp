/*
 * Builds a throwaway assets folder from the game's own files plus the scenes a benchmark passes
 * in, then opens a game session on it. The free functions supply a shared player rig for those
 * scenes and reduce the timings to single figures.
 */
#include "bench/support/BenchSession.h"

#include <algorithm>
#include <filesystem>

#include "core/GameTypes.h"

namespace klonkeroo::bench {

namespace fs = std::filesystem;
using json = nlohmann::json;

BenchSession::BenchSession(const std::vector<std::pair<std::string, json>>& scenes) {
  RegisterGameTypes();
  const fs::path game = fs::path(KLONKEROO_SOURCE_DIR) / "assets";
  fs::copy(game / "project.json", _assets.Path() / "project.json");
  for (const char* folder : {"prefabs", "animations", "words"}) {
    // A missing folder is skipped, as fs::copy would throw on it; project.json has no such check
    // and must exist.
    if (fs::exists(game / folder))
      fs::copy(game / folder, _assets.Path() / folder, fs::copy_options::recursive);
  }
  for (const auto& [name, scene] : scenes) _assets.Write("scenes/" + name + ".json", scene.dump());
  SessionOptions options;
  options.Assets = _assets.Path();
  options.DataDirectory = _data.Path().string();
  options.EchoLog = false;
  std::string notice;
  _game = GameSession::Open(options, &_error, &notice);
  // Callers such as Yard test only the error text before using the engine, so a failed open must
  // never leave it empty.
  if (!_game && _error.empty()) _error = "the game session did not open";
}

void AddRigOnAShortTrack(json& objects) {
  objects.push_back(
      {{"id", "Track"},
       {"components", json::array({{{"type", "PathSpline"},
                                    {"fields", {{"Points", {{0, 0, 0}, {0, 0, 1}}}}}}})}});
  // The override points the rig's path at the object above by its id, "Track".
  objects.push_back(
      {{"id", "Rig"},
       {"prefab", "PlayerRig"},
       {"overrides",
        json::array({{{"fields", {{"PathFollower", {{"Path", {{"ref", "Track"}}}}}}}}})}});
}

// Sorts its own copy, so the caller's order survives. Needs at least one value; 1, 2, 3, 10 give
// 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

}  // namespace klonkeroo::bench
