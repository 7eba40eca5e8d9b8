// Cost of one frame of the loop: N objects with an every-frame hook and M running routines
// (each waiting a frame at a time), plus objects whose components have no hook at all.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/timing/Time.h"

namespace klonkeroo {
namespace {

class Spinner : public Component {
 public:
  void Update() override { GetTransform().Rotate(Vector3::Up(), 90.0f * Time::DeltaTime()); }
};

class Idle : public Component {};

class Ticker : public Component {
 public:
  int Ticks = 0;
  Routine Tick() {
    while (true) {
      ++Ticks;
      co_await WaitForNextFrame{};
    }
  }
};

void FrameLoop(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine(std::filesystem::temp_directory_path());
  World& world = engine.GetWorld();
  const auto updaters = state.range(0);
  const auto routines = state.range(1);
  for (std::int64_t i = 0; i < updaters; ++i) world.CreateObject("Spinner").AddComponent<Spinner>();
  for (std::int64_t i = 0; i < updaters; ++i) world.CreateObject("Idle").AddComponent<Idle>();
  for (std::int64_t i = 0; i < routines; ++i) {
    Ticker& ticker = world.CreateObject("Ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Tick());
  }
  engine.Frame(1.0 / 60.0);  // starts and first steps out of the measurement
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
  state.SetItemsProcessed(state.iterations() * (updaters + routines));
}

BENCHMARK(FrameLoop)
    ->ArgNames({"updates", "routines"})
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({0, 100})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonkeroo

BENCHMARK_MAIN();
