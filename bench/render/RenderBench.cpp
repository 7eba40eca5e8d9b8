// Cost of drawing one level frame at 1080 x 1920 off-screen on Mesa: 40 ragdoll-like figures of
// fifteen capsules, 50 box shards, a playing effect and a HUD with a bar and labels. Each
// iteration waits for the frame to finish (glFinish), so the figure is the whole frame, not
// the time to queue it.
//
// `--ratio [ROUNDS]` compares the renderer's frame with the least a frame of the same triangles
// can cost: all of them, already in world space, in one draw call of a plain lit program. The
// two take turns (ours, one call, ours, ...) so both meet the same load of a shared machine.
// It also counts the fragments that pass the depth test over the frame's pixels, which is what
// drawing near things first saves, and the CPU time of all threads, which a loaded machine
// moves far less than the wall time. The one call shades nothing but its meshes over a cleared
// frame; ours also lights, fogs and adds emission, copies the sky in, and draws shadows,
// effects and the UI over it.

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/SceneGather.h"
#include "platform/scenes/SceneManager.h"
#include "platform/session/GameSession.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/render/Crowd.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

// The engine with the crowd in front of its camera, drawn once so that everything is awake.
struct CrowdFrame {
  test::TempDirectory Assets;
  std::unique_ptr<Engine> TheEngine;
  std::unique_ptr<OffscreenRenderer> Offscreen;
  std::string Error;

  CrowdFrame(int width, int height) {
    RegisterRenderTypes();
    Assets.Write("project.json", R"({"tags": [], "layers": {}})");
    TheEngine = std::make_unique<Engine>(Assets.Path());
    TheEngine->SetScreenSize(width, height);
    Offscreen = OffscreenRenderer::Install(*TheEngine, width, height, &Error);
    if (!Offscreen) return;
    GameObject& camera = TheEngine->GetWorld().CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 3, -12});
    camera.GetTransform().SetEulerAngles({10, 0, 0});
    camera.AddComponent<Camera>();
    test::BuildCrowd(TheEngine->GetWorld(), 40, 50);
    TheEngine->Frame(1.0 / 60.0);
    glFinish();
  }
};

void BM_RenderLevelFrame(benchmark::State& state) {
  CrowdFrame crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!crowd.Offscreen) {
    state.SkipWithError(crowd.Error.c_str());
    return;
  }
  for (auto _ : state) {
    crowd.Offscreen->Renderer().Render();
    glFinish();
  }
  state.counters["draw_calls"] = crowd.Offscreen->Renderer().DrawCalls();
}
BENCHMARK(BM_RenderLevelFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

const char* const kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kPlainFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
out vec4 oColor;
void main() {
  float lit = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  oColor = vec4(vColor.rgb * (0.3 + 0.7 * lit), 1.0);
}
)";

// Every mesh triangle of the frame in world space, in one buffer, drawn by one call. Each batch
// takes its mesh by name: the batches are kept in name order, not in the order of Names().
class OneCallFrame {
 public:
  OneCallFrame(Engine& engine, int width, int height, std::string* error)
      : _width(width), _height(height) {
    gl::MeshBatches batches;
    std::map<std::string, MeshData, std::less<>> meshes;
    for (std::string_view name : ProceduralMeshes::Names()) {
      const MeshData& mesh = meshes.emplace(name, *ProceduralMeshes::Build(name)).first->second;
      batches.emplace(std::string(name), std::make_unique<gl::MeshBatch>(mesh));
    }
    const gl::SceneFrame frame = gl::GatherScene(engine.GetWorld(), width, height, batches);
    _viewProjection = frame.ViewProjection.M;
    _light = frame.LightDirection;
    std::vector<float> vertices;
    for (auto& [name, batch] : batches) {
      const MeshData& mesh = meshes.find(name)->second;
      for (const gl::MeshInstance& instance : batch->Instances())
        AddInstance(mesh, instance, vertices);
      batch->Instances().clear();
    }
    _vertexCount = static_cast<GLsizei>(vertices.size() / kFloatsPerVertex);
    _program = gl::BuildProgram(kPlainVertex, kPlainFragment, error);
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
  }
  ~OneCallFrame() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
  }
  OneCallFrame(const OneCallFrame&) = delete;
  OneCallFrame& operator=(const OneCallFrame&) = delete;

  bool Ready() const { return _program != 0 && _vertexCount > 0; }
  GLsizei Triangles() const { return _vertexCount / 3; }

  void Draw(GLuint framebuffer) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, _width, _height);
    glDepthMask(GL_TRUE);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glUseProgram(_program);
    glUniformMatrix4fv(glGetUniformLocation(_program, "uViewProjection"), 1, GL_FALSE,
                       _viewProjection.data());
    glUniform3f(glGetUniformLocation(_program, "uLightDirection"), _light.x, _light.y, _light.z);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, _vertexCount);
    glBindVertexArray(0);
    glUseProgram(0);
  }

 private:
  static constexpr int kFloatsPerVertex = 10;

  static void AddInstance(const MeshData& mesh, const gl::MeshInstance& instance,
                          std::vector<float>& out) {
    const auto& m = instance.Model;
    const auto& n = instance.Normal;
    for (const std::uint32_t index : mesh.Indices) {
      const MeshVertex& v = mesh.Vertices[index];
      const Vector3 p =
          v.Position + v.Shape0 * instance.Weights[0] + v.Shape1 * instance.Weights[1];
      out.push_back(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]);
      out.push_back(m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]);
      out.push_back(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
      out.push_back(n[0] * v.Normal.x + n[3] * v.Normal.y + n[6] * v.Normal.z);
      out.push_back(n[1] * v.Normal.x + n[4] * v.Normal.y + n[7] * v.Normal.z);
      out.push_back(n[2] * v.Normal.x + n[5] * v.Normal.y + n[8] * v.Normal.z);
      out.insert(out.end(), instance.Color.begin(), instance.Color.end());
    }
  }

  int _width;
  int _height;
  std::array<float, 16> _viewProjection{};
  Vector3 _light;
  GLuint _program = 0;
  GLuint _vao = 0;
  GLuint _buffer = 0;
  GLsizei _vertexCount = 0;
};

// Wall time and the CPU time of all the process's threads (the software GL's rasterizer threads
// too): the second hardly moves with the load of a shared machine, the first does.
struct Seconds {
  double Wall;
  double Cpu;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename DrawFrame>
Seconds SecondsOf(int frames, DrawFrame&& draw) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  for (int i = 0; i < frames; ++i) {
    draw();
    glFinish();
  }
  const double cpu = CpuSeconds() - cpuStart;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {wall / frames, cpu / frames};
}

// What the renderer's frame sent down: the fragments that passed the depth test over the
// frame's pixels, and the triangles, meshes, sky and quads together. The triangles keep the
// one-call program honest: its meshes are ours, so it draws all of ours but the sky and quads.
struct FrameCounts {
  double FragmentsPerPixel;
  GLuint64 Triangles;
};

FrameCounts CountFrame(OffscreenRenderer& offscreen, int width, int height) {
  GLuint queries[2] = {};
  glGenQueries(2, queries);
  glBeginQuery(GL_SAMPLES_PASSED, queries[0]);
  glBeginQuery(GL_PRIMITIVES_GENERATED, queries[1]);
  offscreen.Renderer().Render();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 samples = 0, triangles = 0;
  glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &samples);
  glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &triangles);
  glDeleteQueries(2, queries);
  return {static_cast<double>(samples) / (static_cast<double>(width) * height), triangles};
}

struct Spread {
  double Min;
  double Median;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2]};
}

// One frame's ratio against its one-call program and its fragments per pixel, on one line.
bool PrintFrame(const char* name, Engine& engine, OffscreenRenderer& offscreen, int width,
                int height, int rounds) {
  constexpr int kFramesPerTurn = 4;
  std::string error;
  OneCallFrame oneCall(engine, width, height, &error);
  if (!oneCall.Ready()) {
    std::fprintf(stderr, "render_bench: %s: the one-call program did not build: %s\n", name,
                 error.c_str());
    return false;
  }
  const GLuint framebuffer = offscreen.Surface().Framebuffer();
  std::vector<double> ratios, oursMs, oneCallMs, cpuRatios, oursCpu, plainCpu;
  for (int round = 0; round < rounds; ++round) {
    const Seconds ours = SecondsOf(kFramesPerTurn, [&] { offscreen.Renderer().Render(); });
    const Seconds plain = SecondsOf(kFramesPerTurn, [&] { oneCall.Draw(framebuffer); });
    ratios.push_back(ours.Wall / plain.Wall);
    cpuRatios.push_back(ours.Cpu / plain.Cpu);
    oursCpu.push_back(ours.Cpu * 1e3);
    plainCpu.push_back(plain.Cpu * 1e3);
    oursMs.push_back(ours.Wall * 1e3);
    oneCallMs.push_back(plain.Wall * 1e3);
  }
  const Spread ratio = SpreadOf(ratios);
  const FrameCounts counts = CountFrame(offscreen, width, height);
  std::printf(
      "  %-10s ours %6.2f ms (%6llu triangles, %2d draw calls), one call %6.2f ms (%6d "
      "triangles): ratio min %.3f median %.3f; fragments per pixel %.3f\n",
      name, SpreadOf(oursMs).Median, static_cast<unsigned long long>(counts.Triangles),
      offscreen.Renderer().DrawCalls(), SpreadOf(oneCallMs).Median, oneCall.Triangles(), ratio.Min,
      ratio.Median, counts.FragmentsPerPixel);
  const Spread cpuRatio = SpreadOf(cpuRatios);
  std::printf(
      "  %-10s CPU of all threads: ours %6.2f ms, one call %6.2f ms: ratio min %.3f median %.3f\n",
      "", SpreadOf(oursCpu).Median, SpreadOf(plainCpu).Median, cpuRatio.Min, cpuRatio.Median);
  return true;
}

// Each level of the game two seconds into its ride (the autoplay bot at the controls), then the
// benchmark's crowd.
int PrintRatios(int rounds) {
  constexpr int kWidth = 1080;
  constexpr int kHeight = 1920;
  std::printf(
      "render at %dx%d / one draw call of the same triangles, %d rounds (goals: ratio <= 1.3, "
      "fragments per pixel <= 1.5)\n",
      kWidth, kHeight, rounds);
  RegisterGameTypes();
  bool ok = true;
  for (const char* level : {"Tutorial", "Playground", "Backyard", "Dojo", "Dominoes", "Arena"}) {
    test::TempDirectory data;
    SessionOptions options;
    options.Assets = std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets";
    options.DataDirectory = data.Path().string();
    options.EchoLog = false;
    options.ScreenWidth = kWidth;
    options.ScreenHeight = kHeight;
    std::string error, notice;
    std::unique_ptr<GameSession> game = GameSession::Open(options, &error, &notice);
    if (!game || !AddAutoplay(game->GetEngine(), 0, &error) ||
        !game->GetEngine().Scenes().LoadNow(level).Ok) {
      std::fprintf(stderr, "render_bench: %s did not load %s\n", level, error.c_str());
      return 1;
    }
    Engine& engine = game->GetEngine();
    engine.SetScreenSize(kWidth, kHeight);
    for (int frame = 0; frame < 120; ++frame) engine.Frame(1.0 / 60.0);
    auto offscreen = OffscreenRenderer::Install(engine, kWidth, kHeight, &error);
    if (!offscreen) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      return 1;
    }
    offscreen->Render();
    ok = PrintFrame(level, engine, *offscreen, kWidth, kHeight, rounds) && ok;
  }
  CrowdFrame crowd(kWidth, kHeight);
  if (!crowd.Offscreen) {
    std::fprintf(stderr, "render_bench: %s\n", crowd.Error.c_str());
    return 1;
  }
  ok = PrintFrame("crowd", *crowd.TheEngine, *crowd.Offscreen, kWidth, kHeight, rounds) && ok;
  return ok ? 0 : 1;
}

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

// `--ratio [ROUNDS]` prints the alternating comparison; anything else runs Google Benchmark.
int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--ratio") {
    const int rounds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 9;
    return klonkeroo::PrintRatios(rounds);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
