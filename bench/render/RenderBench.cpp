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

}  // namespace
}  // namespace klonkeroo

BENCHMARK_MAIN();
