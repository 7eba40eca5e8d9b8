#pragma once
// What the benchmarks that play the game's own prefabs share: a headless session over a copy of
// the game's assets with the benchmark's scenes added, the objects each such level starts with,
// and the figures of a set of rounds.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/session/GameSession.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::bench {

class BenchSession {
 public:
  // `scenes` by name (written as scenes/NAME.json); the game's types are registered first.
  explicit BenchSession(const std::vector<std::pair<std::string, nlohmann::json>>& scenes);

  // Empty once the session is open.
  const std::string& Error() const { return _error; }
  Engine& GetEngine() { return _game->GetEngine(); }

 private:
  test::TempDirectory _assets;
  test::TempDirectory _data;
  std::string _error;
  std::unique_ptr<GameSession> _game;
};

// A one-metre track and the game's rig riding it: the start of every benchmark level.
void AddRigOnAShortTrack(nlohmann::json& objects);

double Median(std::vector<double> values);
double Min(const std::vector<double>& values);

}  // namespace klonkeroo::bench
