// Cost of one frame with 1,000 running tweens of nine kinds mixed (positions, rotations,
// scales, alphas, fills, material colours, camera shake, and one-shots waiting out a delay),
// against the same 1,000 objects with nothing running.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/camera/CameraNoise.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {
namespace {

class Host : public Component {};

// Long enough that no tween ends while it is measured.
constexpr float kLong = 1e7f;
constexpr int kKinds = 9;

void StartTween(Host& host, GameObject& target, int kind) {
  Transform& t = target.GetTransform();
  switch (kind) {
    case 0:
      host.StartRoutine(LerpFunctions::LocalSmoothMovement(t, {5, 5, 5}, kLong));
      break;
    case 1:
      host.StartRoutine(LerpFunctions::LocalLinearMovement(t, {-5, 0, 5}, kLong));
      break;
    case 2:
      host.StartRoutine(LerpFunctions::RotateLocalEuler(t, {10, 350, 0}, kLong));
      break;
    case 3:
      host.StartRoutine(LerpFunctions::LocalScale(t, {2, 2, 2}, kLong));
      break;
    case 4:
      host.StartRoutine(LerpFunctions::ChangeImageAlpha(*target.GetComponent<Image>(), 0, kLong));
      break;
    case 5:
      host.StartRoutine(
          LerpFunctions::SmoothFillerAmount(*target.GetComponent<Image>(), 0, 1, kLong));
      break;
    case 6:
      host.StartRoutine(LerpFunctions::ChangeMaterialMeshColor(target, {1, 0, 0, 1}, kLong));
      break;
    case 7:
      host.StartRoutine(
          LerpFunctions::SmoothCameraShake(*target.GetComponent<CameraNoise>(), 1, kLong));
      break;
    default:
      // A one-shot waiting out its delay: a clock check a frame.
      host.StartRoutine(LerpFunctions::Deactivate(target, kLong));
      break;
  }
}

void Frame(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine(std::filesystem::temp_directory_path());
  World& world = engine.GetWorld();
  const auto tweens = state.range(0);
  Host& host = world.CreateObject("Host").AddComponent<Host>();
  const auto material = Material::Named("Bench");
  for (std::int64_t i = 0; i < 1000; ++i) {
    GameObject& target = world.CreateObject("Target");
    target.AddComponent<Image>();
    target.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    target.AddComponent<CameraNoise>();
    if (i < tweens) StartTween(host, target, static_cast<int>(i % kKinds));
  }
  engine.Frame(1.0 / 60.0);  // wake-up and first steps out of the measurement
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
  state.SetItemsProcessed(state.iterations() * tweens);
}

BENCHMARK(Frame)->ArgName("tweens")->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonkeroo

BENCHMARK_MAIN();
