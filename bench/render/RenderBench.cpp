// Cost of drawing one level frame at 1080 x 1920 off-screen on Mesa: 40 ragdoll-like figures of
// fifteen capsules, 50 box shards, a playing effect and a HUD with a bar and labels. Each
// iteration waits for the frame to finish (glFinish), so the figure is the whole frame, not
// the time to queue it.

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderTypes.h"
#include "tests/render/Crowd.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

void BM_RenderLevelFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  RegisterRenderTypes();
  test::TempDirectory assets;
  assets.Write("project.json", R"({"tags": [], "layers": {}})");
  Engine engine(assets.Path());
  engine.SetScreenSize(width, height);
  std::string error;
  auto renderer = OffscreenRenderer::Install(engine, width, height, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  GameObject& camera = engine.GetWorld().CreateObject("Camera");
  camera.GetTransform().SetPosition({0, 3, -12});
  camera.GetTransform().SetEulerAngles({10, 0, 0});
  camera.AddComponent<Camera>();
  test::BuildCrowd(engine.GetWorld(), 40, 50);
  engine.Frame(1.0 / 60.0);  // wakes everything up and draws the first frame
  glFinish();
  for (auto _ : state) {
    renderer->Renderer().Render();
    glFinish();
  }
  state.counters["draw_calls"] = renderer->Renderer().DrawCalls();
}
BENCHMARK(BM_RenderLevelFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The same crowd at 540 x 960 standing on a floor, without (0) and with (1) a blob shadow under
// every figure: the cost of forty rays down and one more batch. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so the two alternate.
void BM_RenderCrowdShadows(benchmark::State& state) {
  RegisterRenderTypes();
  test::TempDirectory assets;
  assets.Write("project.json", R"({"tags": [], "layers": {}})");
  Engine engine(assets.Path());
  engine.SetScreenSize(540, 960);
  std::string error;
  auto renderer = OffscreenRenderer::Install(engine, 540, 960, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto physics = PhysicsWorld::Install(engine);
  World& world = engine.GetWorld();
  GameObject& camera = world.CreateObject("Camera");
  camera.GetTransform().SetPosition({0, 3, -12});
  camera.GetTransform().SetEulerAngles({10, 0, 0});
  camera.AddComponent<Camera>();
  GameObject& floor = world.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().Size = {40, 1, 40};
  test::BuildCrowd(world, 40, 50);
  if (state.range(0) != 0) {
    for (GameObject* object : world.Objects()) {
      if (object->Name().rfind("Figure ", 0) == 0) object->AddComponent<BlobShadow>();
    }
  }
  for (int i = 0; i < 4; ++i) engine.Frame(1.0 / 60.0);  // a physics step or two: the floor is in
  glFinish();
  for (auto _ : state) {
    renderer->Renderer().Render();
    glFinish();
  }
  state.counters["draw_calls"] = renderer->Renderer().DrawCalls();
}
BENCHMARK(BM_RenderCrowdShadows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkeroo

BENCHMARK_MAIN();
