// What the game's sound costs at start-up: synthesising every clip (the session does it once),
// and each family on its own to find the expensive ones.

#include <benchmark/benchmark.h>

#include "services/sounds/GameClips.h"

namespace klonkeroo {
namespace {

void SynthesiseAllClips(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    ClipLibrary library = SynthesiseGameClips();
    benchmark::DoNotOptimize(library);
    samples = 0;
    for (const std::string& name : library.Names())
      samples += library.Find(name).Samples()->Samples.size();
  }
  state.counters["clips"] = static_cast<double>(SynthesiseGameClips().Size());
  state.counters["audio_seconds"] = static_cast<double>(samples) / 44100.0;
}
BENCHMARK(SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void SynthesiseFamily(benchmark::State& state) {
  const ClipFamily& family = GameClipFamilies()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(family.Stem);
  for (auto _ : state) {
    for (int v = 0; v < family.Variants; ++v) benchmark::DoNotOptimize(SynthesiseClip(family, v));
  }
}
BENCHMARK(SynthesiseFamily)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkeroo

BENCHMARK_MAIN();
