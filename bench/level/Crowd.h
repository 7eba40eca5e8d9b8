#pragma once
// Ten to eighty enemies of the game's own prefab around a standing player, on a flat field: the
// level the crowd benchmarks play, one whole frame (logic and physics, no rendering) at a time.

#include <string>

#include "bench/support/BenchSession.h"
#include "core/GameController.h"
#include "enemies/Enemy.h"

namespace klonkeroo::bench {

inline constexpr double kCrowdFrame = 1.0 / 60.0;

class Crowd {
 public:
  // The game's rig standing at the origin and `count` enemies in rows of eight ahead, after the
  // scene's first frame.
  explicit Crowd(int count);

  const std::string& Error() const { return _error; }
  klonkeroo::Engine& Engine() { return _session.GetEngine(); }
  // Calls `act` on every enemy of the level.
  template <class Act>
  void EachEnemy(Act act) {
    for (const Ref<GameObject>& e : GameController::Instance->Enemies) {
      if (Enemy* enemy = e ? e->GetComponent<Enemy>() : nullptr) act(*enemy);
    }
  }

 private:
  BenchSession _session;
  std::string _error;
};

}  // namespace klonkeroo::bench
