#include "platform/sim/HeadlessRunner.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>

#include "platform/devtools/DevTools.h"
#include "platform/engine/Debug.h"
#include "platform/events/EventLog.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/session/AssetLocator.h"
#include "platform/session/PlatformTypes.h"
#include "platform/session/Resident.h"
#include "platform/sim/FrameCosts.h"
#include "platform/sim/Report.h"
#include "platform/sim/SimScript.h"

namespace klonkeroo {
namespace {

// One line on what a run without a report did, so that it never ends in silence.
std::string Summary(Engine& engine) {
  std::int64_t won = 0;
  std::int64_t errors = 0;
  for (const RecordedEvent& e : engine.Events().Events()) {
    if (e.Type == "error") ++errors;
    const EventValue* result = e.Find("result");
    if (e.Type == "autoplay" && result != nullptr && std::holds_alternative<std::string>(*result) &&
        std::get<std::string>(*result) == "won") {
      ++won;
    }
  }
  std::ostringstream line;
  line << std::fixed << std::setprecision(2)
       << "klonkeroo sim: " << engine.Scenes().ActiveSceneName() << ", "
       << engine.GetTime().FrameCount << " frames, " << engine.GetTime().GameTime
       << " s of game time, " << won << (won == 1 ? " level" : " levels") << " won, " << errors
       << (errors == 1 ? " error" : " errors") << " (--report FILE|- for the whole run)";
  return line.str();
}

// False when the step found nothing to act on.
bool Apply(const ScriptStep& step, Engine& engine) {
  PointerInput input;
  input.Position = step.Position;
  switch (step.Type) {
    case ScriptStep::Kind::PointerDown:
      input.Type = PointerInput::Kind::Down;
      break;
    case ScriptStep::Kind::PointerMove:
      input.Type = PointerInput::Kind::Move;
      break;
    case ScriptStep::Kind::PointerUp:
      input.Type = PointerInput::Kind::Up;
      if (!step.HasPosition) input.Position = engine.GetInput().PointerPosition();
      break;
    case ScriptStep::Kind::Tap:
      input.Type = PointerInput::Kind::Tap;
      break;
    case ScriptStep::Kind::Click: {
      GameObject* target = engine.GetWorld().Find(step.Target);
      if (target == nullptr) {
        Debug::EngineError("script: no active object '" + step.Target +
                           "' to click at t=" + std::to_string(step.Time));
        return false;
      }
      input.Type = PointerInput::Kind::Click;
      input.Target = Ref<GameObject>(target);
      break;
    }
  }
  engine.GetInput().Queue(input);
  return true;
}

}  // namespace

bool AddAutoplay(Engine& engine, std::int32_t levels, std::string* error) {
  ResidentComponent bot{"AutoplayBot", {}};
  if (levels > 0) bot.Fields.emplace_back("LevelsToPlay", levels);
  return AddResident(engine, bot, error) != nullptr;
}

namespace {

// Where the assets are: as given, or found. Fills `code` with the exit code when none are.
std::optional<std::filesystem::path> AssetsFor(const RunnerIo& io, int& code) {
  if (!io.Assets.empty()) return io.Assets;
  std::string problem;
  auto found = FindAssets(&problem);
  if (!found) {
    io.Err << "klonkeroo: " << problem << "\n";
    // A wrong folder named by the player is bad input; none found at all is the machine's.
    code = std::getenv("KLONKEROO_ASSETS") != nullptr && *std::getenv("KLONKEROO_ASSETS") != '\0'
               ? 2
               : 1;
  }
  return found;
}

std::unique_ptr<GameSession> OpenGame(const SimOptions& options,
                                      const std::filesystem::path& assets, const RunnerIo& io) {
  SessionOptions session;
  session.Assets = assets;
  session.DataDirectory = options.DataDirectory;
  session.Headless = true;
  session.Ads = options.Ads;
  session.Seed = options.Seed;
  session.ScreenWidth = options.ScreenWidth;
  session.ScreenHeight = options.ScreenHeight;
  session.ForceLog = options.Log;
  std::string error, notice;
  std::unique_ptr<GameSession> game = GameSession::Open(session, &error, &notice);
  if (!game) {
    io.Err << "klonkeroo: " << error << "\n";
    return nullptr;
  }
  if (!notice.empty()) io.Err << "klonkeroo: " << notice << "\n";
  return game;
}

// The bot and the residents join the run and its first scene opens; false (said on stderr) when
// one of them cannot.
bool Populate(Engine& engine, const SimOptions& options,
              const std::vector<ResidentComponent>& residents, const RunnerIo& io) {
  std::string error;
  if (options.Autoplay && !AddAutoplay(engine, options.Levels, &error)) {
    io.Err << "klonkeroo: --autoplay: " << error << "\n";
    return false;
  }
  for (const ResidentComponent& resident : residents) {
    if (AddResident(engine, resident, &error) == nullptr) {
      io.Err << "klonkeroo: " << error << "\n";
      return false;
    }
  }
  const SceneLoadResult loaded =
      engine.Scenes().LoadNow(options.Scene.empty() ? "Boot" : options.Scene);
  if (!loaded.Ok) {
    io.Err << "klonkeroo: " << loaded.Error << "\n";
    return false;
  }
  return true;
}

// The frames of one run, with the script's steps, the screenshots and the frame costs.
class FrameRun {
 public:
  FrameRun(Engine& engine, const SimOptions& options, const SimScript& script,
           OffscreenRenderer* renderer, const RunnerIo& io)
      : _engine(engine),
        _options(options),
        _script(script),
        _renderer(renderer),
        _io(io),
        _shot(options.Screenshots.size(), false) {}

  void Run() {
    // The tools stay until the run's outputs are written.
    if (_options.Dev) _dev = std::make_unique<DevTools>(_engine, std::filesystem::path());
    DevTools* dev = _dev.get();
    const std::int64_t frames = _options.FrameCount();
    const double dt = _options.FrameTime;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
      ApplyDueSteps(_engine.GetTime().UnscaledTime + dt);
      const std::string scene =
          _options.FrameCostsFile.empty() ? std::string() : _engine.Scenes().ActiveSceneName();
      if (dev) {
        dev->RunFrame(dt);
        dev->AfterFrame(dt);
        dev->Survey();
      } else {
        _engine.Frame(dt);
      }
      if (!_options.FrameCostsFile.empty()) {
        _costs.Add(scene, _engine.LastFrameCost(), _engine.Scenes().ActiveSceneName());
      }
      if (_engine.QuitRequested()) break;
      // The game would stand on the scene it was leaving for ever: nothing more to see.
      if (!_engine.Scenes().LoadFailure().empty()) break;
      SaveDueShots();
    }
    SaveMissedShots();
  }

  bool StepMissed() const { return _stepMissed; }
  bool ShotsFailed() const { return _shotsFailed; }
  const FrameCostLog& Costs() const { return _costs; }

 private:
  void ApplyDueSteps(double frameTime) {
    while (_next < _script.Steps.size() && _script.Steps[_next].Time <= frameTime + 1e-9) {
      if (!Apply(_script.Steps[_next++], _engine)) _stepMissed = true;
    }
  }

  void Save(std::size_t i) {
    std::string error;
    if (!_renderer->Save(_options.Screenshots[i].File, &error)) {
      _io.Err << "klonkeroo: " << error << "\n";
      _shotsFailed = true;
    }
  }

  void SaveDueShots() {
    for (std::size_t i = 0; i < _shot.size(); ++i) {
      if (_shot[i] || _engine.GetTime().UnscaledTime + 1e-9 < _options.Screenshots[i].At) continue;
      _shot[i] = true;
      Save(i);
    }
  }

  // A screenshot the run did not reach (a run without frames, or one the game ended early)
  // shows the scene as it stands.
  void SaveMissedShots() {
    for (std::size_t i = 0; i < _shot.size(); ++i) {
      if (_shot[i]) continue;
      _renderer->Renderer().Render();
      Save(i);
    }
  }

  Engine& _engine;
  const SimOptions& _options;
  const SimScript& _script;
  OffscreenRenderer* _renderer;
  const RunnerIo& _io;
  std::vector<bool> _shot;
  std::size_t _next = 0;
  bool _stepMissed = false;
  bool _shotsFailed = false;
  FrameCostLog _costs;
  std::unique_ptr<DevTools> _dev;
};

// The report (or the summary line) and the frame costs; false when a file cannot be written.
bool WriteOutputs(const SimOptions& options, GameSession& game, const FrameCostLog& costs,
                  const RunnerIo& io) {
  Engine& engine = game.GetEngine();
  // The report is the largest piece of work after the frames: built only when asked for.
  if (options.ReportFile == "-") {
    io.Out << BuildReport(engine, game.Store());
  } else if (!options.ReportFile.empty()) {
    std::ofstream file(options.ReportFile, std::ios::binary | std::ios::trunc);
    file << BuildReport(engine, game.Store());
    if (!file) {
      io.Err << "klonkeroo: cannot write the report to " << options.ReportFile << "\n";
      return false;
    }
  } else {
    io.Err << Summary(engine) << "\n";
  }
  if (!options.FrameCostsFile.empty()) {
    std::ofstream file(options.FrameCostsFile, std::ios::binary | std::ios::trunc);
    file << costs.Json();
    if (!file) {
      io.Err << "klonkeroo: cannot write the frame costs to " << options.FrameCostsFile << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int RunSim(const SimOptions& options, RunnerIo io,
           const std::vector<ResidentComponent>& residents) {
  RegisterPlatformTypes();
  int code = 0;
  const std::optional<std::filesystem::path> assets = AssetsFor(io, code);
  if (!assets) return code;
  SimScript script;
  if (!options.ScriptFile.empty()) {
    SimScriptResult loaded = LoadSimScript(options.ScriptFile);
    if (!loaded.Error.empty()) {
      io.Err << "klonkeroo: " << loaded.Error << "\n";
      return 2;
    }
    script = std::move(loaded.Script);
  }
  std::unique_ptr<GameSession> game = OpenGame(options, *assets, io);
  if (!game) return 1;
  Engine& engine = game->GetEngine();
  if (!Populate(engine, options, residents, io)) return 2;

  // Only a run that asks to render touches the GPU.
  std::unique_ptr<OffscreenRenderer> renderer;
  if (options.Render) {
    std::string error;
    renderer =
        OffscreenRenderer::Install(engine, options.ScreenWidth, options.ScreenHeight, &error);
    if (!renderer) {
      io.Err << "klonkeroo: cannot render off-screen: " << error << "\n";
      return 1;
    }
  }
  FrameRun run(engine, options, script, renderer.get(), io);
  run.Run();
  renderer.reset();

  if (!WriteOutputs(options, *game, run.Costs(), io)) return 1;
  if (!engine.Scenes().LoadFailure().empty()) {
    io.Err << "klonkeroo: " << engine.Scenes().LoadFailure() << "\n";
    return 2;
  }
  if (run.ShotsFailed()) return 1;
  // The run went on to the end, but the script did not do what it said: it must not pass.
  return run.StepMissed() ? kScriptMissed : 0;
}

int RunSimCommand(const std::vector<std::string>& args, RunnerIo io,
                  const std::vector<ResidentComponent>& residents) {
  const SimOptionsResult parsed = ParseSimOptions(args);
  if (!parsed.Error.empty()) {
    io.Err << "klonkeroo sim: " << parsed.Error << "\n";
    return 2;
  }
  return RunSim(parsed.Options, io, residents);
}

}  // namespace klonkeroo
