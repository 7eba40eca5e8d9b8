// Ten to eighty enemies of the game's own prefab around a standing player: first walking up to it
// (animated, kinematic bodies moved every frame), then all struck dead and falling as ragdolls
// onto the ground. One benchmark iteration is one whole frame (logic and physics, no rendering).

#include <benchmark/benchmark.h>

#include "bench/level/Crowd.h"

namespace klonkeroo {
namespace {

using bench::Crowd;

constexpr double kFrame = bench::kCrowdFrame;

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
