// What enemies that shoot cost a frame: five shooters re-arming (a barrel thrower, who throws
// for as long as he lives, and rocket, ball and bomb throwers with many shots each) with twenty
// projectiles in flight at the player, against the same level with five enemies standing in
// their places and nothing in the air. The two are played alternately, A B A B, each round a
// freshly loaded level measured over 120 frames (logic and physics, no rendering) after a
// warm-up; the figures are the frame costs and the A/B ratio of each round, min and median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/BenchSession.h"
#include "core/GameController.h"
#include "core/GameTypes.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "platform/objects/World.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {
namespace {

using json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUp = 30;
constexpr int kMeasured = 120;
constexpr int kRounds = 6;
constexpr int kProjectiles = 20;

const char* const kShooters[5][2] = {{"EnemyWoodBarrel", "WoodBarrel"},
                                     {"EnemyRocket", "Rocket"},
                                     {"EnemyBaseball", "Baseball"},
                                     {"EnemyBomb", "OneBombThrower"},
                                     {"EnemyShieldBarrel", "ShieldBarrel"}};

// The rig standing at the origin and five enemies ahead; with `shooting`, the shooting kinds
// (each with shots enough for the whole round) and twenty rockets 30-50 m off.
json Scene(bool shooting) {
  json enemies = json::array();
  json objects = json::array();
  objects.push_back({{"id", "Ground"},
                     {"position", {0, -0.5, 20}},
                     {"components", json::array({{{"type", "BoxCollider"},
                                                  {"fields", {{"Size", {100, 1, 140}}}}}})}});
  bench::AddRigOnAShortTrack(objects);
  for (int i = 0; i < 5; ++i) {
    const std::string id = "E" + std::to_string(i);
    json fields = {{"State", shooting ? kShooters[i][1] : "Default"}, {"_bulletCount", 100}};
    objects.push_back({{"id", id},
                       {"prefab", shooting ? kShooters[i][0] : "Enemy"},
                       {"position", {(i - 2) * 2.5, 0, 24}},
                       {"overrides", json::array({{{"fields", {{"Enemy", fields}}}}})}});
    enemies.push_back({{"ref", id}});
  }
  for (int i = 0; shooting && i < kProjectiles; ++i) {
    objects.push_back({{"id", "P" + std::to_string(i)},
                       {"prefab", "BulletRocket"},
                       {"position", {(i % 5 - 2) * 3.0, 1.5 + (i % 3) * 0.5, 30.0 + i}}});
  }
  objects.push_back(
      {{"id", "Level"},
       {"components", json::array({{{"type", "GameController"},
                                    {"fields", {{"Enemies", enemies}, {"IsTestLevel", true}}}}})}});
  return {{"objects", objects}};
}

class Range {
 public:
  Range()
      : _session({{"Shooting", Scene(true)}, {"Standing", Scene(false)}}),
        _error(_session.Error()) {}

  const std::string& Error() const { return _error; }

  // Microseconds a frame over the measured frames of a freshly loaded level.
  double Round(bool shooting, int* inFlight) {
    Engine& engine = _session.GetEngine();
    if (!engine.Scenes().LoadNow(shooting ? "Shooting" : "Standing").Ok) {
      _error = "the level did not load";
      return 0;
    }
    engine.Frame(kFrame);
    if (shooting) {
      for (const Ref<GameObject>& e : GameController::Instance->Enemies) {
        if (Enemy* enemy = e ? e->GetComponent<Enemy>() : nullptr) enemy->ShootPlayer();
      }
      for (GameObject* object : engine.GetWorld().Objects()) {
        Bullet* bullet = object->GetComponent<Bullet>();
        if (bullet != nullptr && object->GetTransform().Parent() == nullptr)
          bullet->StartFlying(nullptr, false, true);
      }
    }
    for (int i = 0; i < kWarmUp; ++i) engine.Frame(kFrame);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasured; ++i) engine.Frame(kFrame);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    *inFlight = 0;
    const FieldInfo* flying = TypeRegistry::Global().Find("Bullet")->FindField("_isFlyingToPlayer");
    for (GameObject* object : engine.GetWorld().Objects()) {
      Bullet* bullet = object->GetComponent<Bullet>();
      if (bullet != nullptr && object->ActiveInHierarchy() &&
          std::get<bool>(flying->Get(*bullet, 0)))
        ++*inFlight;
    }
    return us / kMeasured;
  }

 private:
  bench::BenchSession _session;
  std::string _error;
};

void BM_ShootersAgainstStanding(benchmark::State& state) {
  Range range;
  if (!range.Error().empty()) return state.SkipWithError(range.Error().c_str());
  std::vector<double> shooting, standing, ratios;
  int inFlight = 0, fewestInFlight = 1 << 30;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const double a = range.Round(true, &inFlight);
      fewestInFlight = std::min(fewestInFlight, inFlight);
      int none = 0;
      const double b = range.Round(false, &none);
      if (!range.Error().empty()) return state.SkipWithError(range.Error().c_str());
      shooting.push_back(a);
      standing.push_back(b);
      ratios.push_back(a / b);
    }
  }
  state.counters["shooting_us_min"] = *std::min_element(shooting.begin(), shooting.end());
  state.counters["shooting_us_median"] = bench::Median(shooting);
  state.counters["standing_us_min"] = *std::min_element(standing.begin(), standing.end());
  state.counters["standing_us_median"] = bench::Median(standing);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_median"] = bench::Median(ratios);
  // Projectiles still flying at the player at the end of a round (the twenty and the shooters').
  state.counters["in_flight_fewest"] = fewestInFlight;
}

BENCHMARK(BM_ShootersAgainstStanding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkeroo
