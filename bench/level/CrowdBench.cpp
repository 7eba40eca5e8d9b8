// Ten to eighty enemies of the game's own prefab around a standing player: first walking up to it
// (animated, kinematic bodies moved every frame), then all struck dead and falling as ragdolls
// onto the ground. One benchmark iteration is one whole frame (logic and physics, no rendering).

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/BenchSession.h"
#include "core/GameController.h"
#include "enemies/Enemy.h"

namespace klonkeroo {
namespace {

using json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

// A flat field, the game's rig standing at the origin, and the enemies in rows of eight ahead.
json CrowdScene(int count) {
  json enemies = json::array();
  json objects = json::array();
  objects.push_back({{"id", "Ground"},
                     {"position", {0, -0.5, 20}},
                     {"components", json::array({{{"type", "BoxCollider"},
                                                  {"fields", {{"Size", {100, 1, 100}}}}}})}});
  bench::AddRigOnAShortTrack(objects);
  for (int i = 0; i < count; ++i) {
    const std::string id = "E" + std::to_string(i);
    const double x = (i % 8) * 2.0 - 7.0;
    const double z = 14.0 + (i / 8) * 3.0;
    objects.push_back(
        {{"id", id},
         {"prefab", "Enemy"},
         {"position", {x, 0, z}},
         {"overrides", json::array({{{"fields", {{"Enemy", {{"_idleAttackDistance", 1.0}}}}}}})}});
    enemies.push_back({{"ref", id}});
  }
  objects.push_back({{"id", "Level"},
                     {"components", json::array({{{"type", "GameController"},
                                                  {"fields", {{"Enemies", enemies}}}}})}});
  return {{"objects", objects}};
}

class Crowd {
 public:
  explicit Crowd(int count) : _session({{"Crowd", CrowdScene(count)}}), _error(_session.Error()) {
    if (!_error.empty()) return;
    if (!Engine().Scenes().LoadNow("Crowd").Ok) _error = "the crowd scene did not load";
    Engine().Frame(kFrame);
  }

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
  bench::BenchSession _session;
  std::string _error;
};

// The logic and physics parts of the frames, per frame, as counters: logic is what should grow
// no faster than the crowd does.
void CountCosts(benchmark::State& state, double logic, double physics) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["logic_us"] = logic * 1e6 / frames;
  state.counters["physics_us"] = physics * 1e6 / frames;
}

void BM_EnemiesWalking(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.Error().empty()) return state.SkipWithError(crowd.Error().c_str());
  crowd.EachEnemy([](Enemy& enemy) { enemy.StartMoveToPlayer(); });
  double logic = 0, physics = 0;
  for (auto _ : state) {
    crowd.Engine().Frame(kFrame);
    logic += crowd.Engine().LastFrameCost().Logic;
    physics += crowd.Engine().LastFrameCost().Physics;
  }
  int walking = 0;
  crowd.EachEnemy([&](Enemy& enemy) { walking += enemy.IsAlive ? 1 : 0; });
  state.counters["alive"] = walking;
  CountCosts(state, logic, physics);
}

void BM_RagdollsFalling(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.Error().empty()) return state.SkipWithError(crowd.Error().c_str());
  crowd.EachEnemy(
      [](Enemy& enemy) { enemy.CheckDeathCollider(enemy.GetTransform().Position(), true, true); });
  double logic = 0, physics = 0;
  for (auto _ : state) {
    crowd.Engine().Frame(kFrame);
    logic += crowd.Engine().LastFrameCost().Logic;
    physics += crowd.Engine().LastFrameCost().Physics;
  }
  int dead = 0;
  crowd.EachEnemy([&](Enemy& enemy) { dead += enemy.IsAlive ? 0 : 1; });
  state.counters["dead"] = dead;
  CountCosts(state, logic, physics);
}

// Three seconds of frames each: long enough for the walkers to cover ground and for the
// ragdolls to fall and come to rest; 10 to 80 enemies, to see how the cost grows.
BENCHMARK(BM_EnemiesWalking)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Iterations(180)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsFalling)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Iterations(180)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonkeroo
