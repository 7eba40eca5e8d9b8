// One frame of the test level as the headless runner plays it: the rig riding, its camera,
// swing and speed zones, the enemies' triggers, the HUD and the physics step; no rendering.
// Each repetition opens a fresh game, starts the ride with a held swipe, and measures the first
// ten seconds of it (600 frames of 1/60 s), which is most of the ride.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/GameController.h"
#include "core/GameTypes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/session/GameSession.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_TestLevelFrame(benchmark::State& state) {
  RegisterGameTypes();
  test::TempDirectory data;
  SessionOptions options;
  options.Assets = std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets";
  options.DataDirectory = data.Path().string();
  options.EchoLog = false;
  std::string error, notice;
  std::unique_ptr<GameSession> game = GameSession::Open(options, &error, &notice);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = game->GetEngine();
  if (!engine.Scenes().LoadNow("TestLevel").Ok) {
    state.SkipWithError("TestLevel did not load");
    return;
  }
  engine.Frame(kFrame);
  // A press on the start panel and a slow drag to and fro, as a player swipes.
  engine.GetInput().Queue({PointerInput::Kind::Down, Vector2{540, 680}, {}});
  engine.Frame(kFrame);
  std::int64_t frame = 0;
  for (auto _ : state) {
    const float x = 540.0f + 400.0f * static_cast<float>((frame / 30) % 2 == 0 ? 1 : -1);
    engine.GetInput().Queue({PointerInput::Kind::Move, Vector2{x, 700}, {}});
    engine.Frame(kFrame);
    ++frame;
  }
  GameController* controller = GameController::Instance.Get();
  state.counters["inPlay"] = controller != nullptr && controller->IsGame() ? 1 : 0;
}

BENCHMARK(BM_TestLevelFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonkeroo
