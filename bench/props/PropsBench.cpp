// What breaking props costs a frame: a pane of the game's prefab shattering into its 48 shards,
// and three barrels exploding in one frame, each against the same frame of the same scene (the
// rig, six standing enemies, the props) with nothing set off. Rounds alternate the two (A B A B),
// each on a freshly loaded scene, and the figures are the ratios of the breaking frame to the quiet
// one (min and median over the rounds), for the frame itself and for the second that follows while
// the pieces fly and fall.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/BenchSession.h"
#include "platform/objects/World.h"
#include "props/Explosive.h"
#include "props/Glass.h"

namespace klonkeroo {
namespace {

using json = nlohmann::json;
using bench::Median;
using bench::Min;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRounds = 15;
constexpr int kAfterFrames = 60;

// A level's worth of frame around the props: the game's rig at the start of a short track and
// six enemies standing ahead (animated, their bodies moved every frame), as on a level.
json YardScene() {
  json objects = json::array();
  json enemies = json::array();
  bench::AddRigOnAShortTrack(objects);
  for (int i = 0; i < 6; ++i) {
    const std::string id = "E" + std::to_string(i);
    objects.push_back({{"id", id}, {"prefab", "Enemy"}, {"position", {-5.0 + 2.0 * i, 0, 14}}});
    enemies.push_back({{"ref", id}});
  }
  objects.push_back({{"id", "Level"},
                     {"components", json::array({{{"type", "GameController"},
                                                  {"fields", {{"Enemies", enemies}}}}})}});
  objects.push_back({{"id", "Ground"},
                     {"position", {0, -0.5, 10}},
                     {"components", json::array({{{"type", "BoxCollider"},
                                                  {"fields", {{"Size", {60, 1, 60}}}}}})}});
  objects.push_back(
      {{"id", "Pane"}, {"name", "Pane"}, {"prefab", "GlassPane"}, {"position", {0, 0, 5}}});
  for (int i = 0; i < 3; ++i) {
    const std::string id = "Barrel" + std::to_string(i);
    objects.push_back(
        {{"id", id}, {"name", id}, {"prefab", "Barrel"}, {"position", {-2.0 + 2.0 * i, 0, 9}}});
  }
  return {{"objects", objects}};
}

class Yard {
 public:
  Yard() : _session({{"Yard", YardScene()}}) {}

  const std::string& Error() const { return _session.Error(); }

  // A fresh yard, settled for a few frames.
  bool Reload() {
    if (!Error().empty() || !Engine().Scenes().LoadNow("Yard").Ok) return false;
    for (int i = 0; i < 3; ++i) Engine().Frame(kFrame);
    return true;
  }

  template <class T>
  T* Find(const std::string& name) {
    GameObject* object = Engine().GetWorld().Find(name, true);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  // Seconds of `act` and the frame after it, and of the `kAfterFrames` frames that follow.
  std::pair<double, double> Time(const std::function<void()>& act) {
    const Clock::time_point start = Clock::now();
    act();
    Engine().Frame(kFrame);
    const Clock::time_point framed = Clock::now();
    for (int i = 0; i < kAfterFrames; ++i) Engine().Frame(kFrame);
    const Clock::time_point after = Clock::now();
    return {std::chrono::duration<double>(framed - start).count(),
            std::chrono::duration<double>(after - framed).count()};
  }

  klonkeroo::Engine& Engine() { return _session.GetEngine(); }

 private:
  bench::BenchSession _session;
};

// Rounds of the quiet frame (A) and the breaking frame (B), each on a freshly loaded yard.
void Compare(benchmark::State& state, const char* what, const std::function<bool(Yard&)>& breakIt) {
  Yard yard;
  if (!yard.Error().empty()) return state.SkipWithError(yard.Error().c_str());
  std::vector<double> frameRatio, afterRatio, quietFrame, breakingFrame, quietAfter, breakingAfter;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      if (!yard.Reload()) return state.SkipWithError("the yard did not load");
      const auto quiet = yard.Time([] {});
      if (!yard.Reload()) return state.SkipWithError("the yard did not load");
      bool broke = false;
      const auto breaking = yard.Time([&] { broke = breakIt(yard); });
      if (!broke) return state.SkipWithError("nothing broke");
      quietFrame.push_back(quiet.first);
      breakingFrame.push_back(breaking.first);
      quietAfter.push_back(quiet.second);
      breakingAfter.push_back(breaking.second);
      frameRatio.push_back(breaking.first / quiet.first);
      afterRatio.push_back(breaking.second / quiet.second);
    }
  }
  state.counters["frame_ratio_min"] = Min(frameRatio);
  state.counters["frame_ratio_median"] = Median(frameRatio);
  state.counters["after_ratio_min"] = Min(afterRatio);
  state.counters["after_ratio_median"] = Median(afterRatio);
  std::printf(
      "%s: breaking frame %.0f us against %.0f us quiet (median), ratio min %.2f median %.2f; "
      "next %d frames %.0f us against %.0f us, ratio min %.2f median %.2f\n",
      what, Median(breakingFrame) * 1e6, Median(quietFrame) * 1e6, Min(frameRatio),
      Median(frameRatio), kAfterFrames, Median(breakingAfter) * 1e6, Median(quietAfter) * 1e6,
      Min(afterRatio), Median(afterRatio));
}

void BM_PaneShattering(benchmark::State& state) {
  Compare(state, "pane shattering", [](Yard& yard) {
    Glass* pane = yard.Find<Glass>("Pane");
    if (pane == nullptr) return false;
    pane->DestroySignal(pane->GetTransform().Position() + Vector3{0.2f, 1.0f, -0.3f});
    return pane->IsBroken();
  });
}

void BM_ThreeBarrelsExploding(benchmark::State& state) {
  Compare(state, "three barrels exploding", [](Yard& yard) {
    int exploded = 0;
    for (int i = 0; i < 3; ++i) {
      Explosive* barrel = yard.Find<Explosive>("Barrel" + std::to_string(i));
      if (barrel == nullptr) return false;
      barrel->Boom(true);
      exploded += barrel->IsAlive() ? 0 : 1;
    }
    return exploded == 3;
  });
}

BENCHMARK(BM_PaneShattering)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeBarrelsExploding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkeroo
