// `--ratio [ROUNDS]` prints the level figures against their goals (see LevelRatios.h); anything
// else runs Google Benchmark over the level benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "bench/level/LevelRatios.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--ratio") {
    const int rounds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3;
    const int levels = klonkeroo::bench::PrintLevelRatios(rounds);
    const int crowd = klonkeroo::bench::PrintCrowdRatios(rounds);
    return levels != 0 ? levels : crowd;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
