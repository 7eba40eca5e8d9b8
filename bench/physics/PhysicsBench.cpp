// Cost of one physics step of forty fifteen-bone ragdolls and fifty shards through our layer
// (sync, Bullet, write-back, hooks) next to the same bodies stepped by Bullet alone. Each run
// drops the scene afresh and times its first three seconds: the fall, the landing and the
// settling, as after a chain reaction in a level.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "bench/physics/BenchScene.h"
#include "platform/objects/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Ragdoll.h"

namespace klonkeroo::bench {

constexpr int kStepsPerRun = 150;

void BuildScene(World& world, int ragdolls) {
  GameObject& floor = world.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().Size = {60, 1, 60};
  for (int i = 0; i < ragdolls; ++i) {
    RagdollSettings settings;
    settings.Name = "Enemy" + std::to_string(i);
    settings.Position = {static_cast<float>(i % 8) * 1.5f - 5.0f, 0.05f,
                         static_cast<float>(i / 8) * 1.5f - 3.0f};
    settings.Rotation = Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0);
    settings.Kinematic = false;
    const Ragdoll ragdoll = BuildRagdoll(world, nullptr, settings);
    ragdoll.Bone(RagdollBone::Chest)->Velocity = {0, 0, 2};
  }
  for (int i = 0; i < kShards; ++i) {
    GameObject& shard = world.CreateObject("Shard" + std::to_string(i));
    shard.GetTransform().SetPosition(
        {static_cast<float>(i % 10) * 0.9f - 4.0f, 1.0f + static_cast<float>(i / 10) * 0.4f, 5.0f});
    shard.GetTransform().SetEulerAngles(
        {static_cast<float>(i * 13 % 90), static_cast<float>(i * 29 % 360), 0});
    shard.AddComponent<BoxCollider>().Size = {0.12f, 0.04f, 0.1f};
    shard.AddComponent<Rigidbody>().Mass = 0.2f;
  }
}

namespace {

// An engine over an empty assets folder, removed afterwards.
class BenchEngine {
 public:
  BenchEngine() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "klonkeroo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    _assets = pattern;
    std::ofstream(_assets / "project.json") << R"({"tags": [], "layers": {"EnemyParts": 8}})";
    RegisterPhysicsTypes();
    TheEngine = std::make_unique<Engine>(_assets);
  }
  ~BenchEngine() {
    TheEngine.reset();
    std::filesystem::remove_all(_assets);
  }
  std::unique_ptr<Engine> TheEngine;

 private:
  std::filesystem::path _assets;
};

void StepThroughOurLayer(benchmark::State& state) {
  double seconds = 0;
  int moving = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchEngine bench;
    auto physics = PhysicsWorld::Install(*bench.TheEngine);
    BuildScene(bench.TheEngine->GetWorld(), kRagdolls);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) physics->Step(kStep);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    moving = 0;
    for (GameObject* object : bench.TheEngine->GetWorld().Objects()) {
      const Rigidbody* body = object->GetComponent<Rigidbody>();
      if (body != nullptr && body->Velocity.Magnitude() > 0.01f) ++moving;
    }
    physics.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_step"] =
      seconds * 1e6 / (static_cast<double>(state.iterations()) * kStepsPerRun);
  // Bodies still moving after the run: the two simulations should settle alike.
  state.counters["moving"] = moving;
}

void StepBulletAlone(benchmark::State& state) {
  double seconds = 0;
  int bodies = 0;
  int moving = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchEngine bench;
    BuildScene(bench.TheEngine->GetWorld(), kRagdolls);
    BulletAloneScene alone(bench.TheEngine->GetWorld());
    bodies = alone.BodyCount();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) alone.Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    moving = alone.MovingCount();
  }
  state.counters["us_per_step"] =
      seconds * 1e6 / (static_cast<double>(state.iterations()) * kStepsPerRun);
  state.counters["bodies"] = bodies;
  state.counters["moving"] = moving;
}

}  // namespace

BENCHMARK(StepThroughOurLayer)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(StepBulletAlone)->Unit(benchmark::kMillisecond)->MinTime(3.0);

namespace {

// The steps of one run: seconds on the clock, and seconds this thread ran on a processor (which
// leaves out the time a shared machine gave to others).
struct RunTime {
  double Wall = 0;
  double Cpu = 0;
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One run from a fresh scene, through our layer or Bullet alone.
RunTime TimeOneRun(bool ours, int ragdolls) {
  BenchEngine bench;
  World& world = bench.TheEngine->GetWorld();
  std::unique_ptr<PhysicsWorld> physics;
  if (ours) physics = PhysicsWorld::Install(*bench.TheEngine);
  BuildScene(world, ragdolls);
  std::unique_ptr<BulletAloneScene> alone;
  if (!ours) alone = std::make_unique<BulletAloneScene>(world);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadSeconds();
  for (int i = 0; i < kStepsPerRun; ++i) {
    if (ours)
      physics->Step(kStep);
    else
      alone->Step();
  }
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          ThreadSeconds() - cpuStart};
}

// Our layer against Bullet alone, run by turns (ours, Bullet, ours, ...) so that both sides
// meet the same load of a shared machine; the ratio of each pair, its minimum and median, on
// the clock and in processor time.
int PrintRatios(int rounds) {
  std::printf(
      "physics step through our layer / Bullet alone, %d rounds of %d steps (goal <= 1.10)\n",
      rounds, kStepsPerRun);
  auto minAndMedian = [](std::vector<double> ratios) {
    std::sort(ratios.begin(), ratios.end());
    return std::pair{ratios.front(), ratios[ratios.size() / 2]};
  };
  for (const int ragdolls : {10, kRagdolls, 80}) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int round = 0; round < rounds; ++round) {
      const RunTime ours = TimeOneRun(true, ragdolls);
      const RunTime alone = TimeOneRun(false, ragdolls);
      wall.push_back(ours.Wall / alone.Wall);
      cpu.push_back(ours.Cpu / alone.Cpu);
    }
    const auto [wallMin, wallMedian] = minAndMedian(wall);
    const auto [cpuMin, cpuMedian] = minAndMedian(cpu);
    std::printf(
        "  %2d ragdolls + %d shards: ratio min %.3f median %.3f (processor time: min %.3f "
        "median %.3f)\n",
        ragdolls, kShards, wallMin, wallMedian, cpuMin, cpuMedian);
  }
  return 0;
}

}  // namespace

}  // namespace klonkeroo::bench

// `--ratio [ROUNDS]` prints the alternating comparison; `--once ours|alone [RAGDOLLS]` runs one
// scene's steps, for an instruction count of PhysicsWorld::Step or BulletAloneScene::Step under
// callgrind; anything else runs Google Benchmark.
int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--ratio") {
    const int rounds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 9;
    return klonkeroo::bench::PrintRatios(rounds);
  }
  if (argc >= 3 && std::string_view(argv[1]) == "--once") {
    const bool ours = std::string_view(argv[2]) == "ours";
    const int ragdolls = argc >= 4 ? std::max(0, std::atoi(argv[3])) : klonkeroo::bench::kRagdolls;
    const auto run = klonkeroo::bench::TimeOneRun(ours, ragdolls);
    std::printf("%.6f s (processor %.6f s)\n", run.Wall, run.Cpu);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
