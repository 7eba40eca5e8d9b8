#include "platform/sim/HeadlessRunner.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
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
  line << std::fixed << std::setprecision(2) << "klonkeroo sim: " << engine.Scenes().ActiveSceneName()
       << ", " << engine.GetTime().FrameCount << " frames, " << engine.GetTime().GameTime << " s of game time, "
       << won << (won == 1 ? " level" : " levels") << " won, " << errors << (errors == 1 ? " error" : " errors")
       << " (--report FILE|- for the whole run)";
  return line.str();
}

// False when the step found nothing to act on.
bool Apply(const ScriptStep& step, Engine& engine) {
  PointerInput input;
  input.Position = step.Position;
  switch (step.Type) {
    case ScriptStep::Kind::PointerDown: input.Type = PointerInput::Kind::Down; break;
    case ScriptStep::Kind::PointerMove: input.Type = PointerInput::Kind::Move; break;
    case ScriptStep::Kind::PointerUp:
      input.Type = PointerInput::Kind::Up;
      if (!step.HasPosition) input.Position = engine.GetInput().PointerPosition();
      break;
    case ScriptStep::Kind::Tap: input.Type = PointerInput::Kind::Tap; break;
    case ScriptStep::Kind::Click: {
      GameObject* target = engine.GetWorld().Find(step.Target);
      if (target == nullptr) {
        Debug::EngineError("script: no active object '" + step.Target + "' to click at t=" +
                           std::to_string(step.Time));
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

int RunSim(const SimOptions& options, RunnerIo io, const std::vector<ResidentComponent>& residents) {
  RegisterPlatformTypes();
  std::filesystem::path assets = io.Assets;
  if (assets.empty()) {
    std::string problem;
    auto found = FindAssets(&problem);
    if (!found) {
      io.Err << "klonkeroo: " << problem << "\n";
      // A wrong folder named by the player is bad input; none found at all is the machine's.
      return std::getenv("KLONKEROO_ASSETS") != nullptr && *std::getenv("KLONKEROO_ASSETS") != '\0' ? 2 : 1;
    }
    assets = *found;
  }
  SimScript script;
  if (!options.ScriptFile.empty()) {
    SimScriptResult loaded = LoadSimScript(options.ScriptFile);
    if (!loaded.Error.empty()) {
      io.Err << "klonkeroo: " << loaded.Error << "\n";
      return 2;
    }
    script = std::move(loaded.Script);
  }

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
    return 1;
  }
  if (!notice.empty()) io.Err << "klonkeroo: " << notice << "\n";

  Engine& engine = game->GetEngine();
  if (options.Autoplay && !AddAutoplay(engine, options.Levels, &error)) {
    io.Err << "klonkeroo: --autoplay: " << error << "\n";
    return 2;
  }
  for (const ResidentComponent& resident : residents) {
    if (AddResident(engine, resident, &error) == nullptr) {
      io.Err << "klonkeroo: " << error << "\n";
      return 2;
    }
  }
  const std::string first = options.Scene.empty() ? "Boot" : options.Scene;
  const SceneLoadResult loaded = engine.Scenes().LoadNow(first);
  if (!loaded.Ok) {
    io.Err << "klonkeroo: " << loaded.Error << "\n";
    return 2;
  }

  // Only a run that asks to render touches the GPU.
  std::unique_ptr<OffscreenRenderer> renderer;
  if (options.Render) {
    renderer = OffscreenRenderer::Install(engine, options.ScreenWidth, options.ScreenHeight, &error);
    if (!renderer) {
      io.Err << "klonkeroo: cannot render off-screen: " << error << "\n";
      return 1;
    }
  }
  std::vector<bool> shot(options.Screenshots.size(), false);
  bool shotsFailed = false;

  const std::int64_t frames = options.FrameCount();
  const double dt = options.FrameTime;
  std::size_t next = 0;
  bool stepMissed = false;
  FrameCostLog costs;
  std::unique_ptr<DevTools> dev = options.Dev ? std::make_unique<DevTools>(engine, std::filesystem::path()) : nullptr;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    const double frameTime = engine.GetTime().UnscaledTime + dt;
    while (next < script.Steps.size() && script.Steps[next].Time <= frameTime + 1e-9) {
      if (!Apply(script.Steps[next++], engine)) stepMissed = true;
    }
    const std::string scene = options.FrameCostsFile.empty() ? std::string() : engine.Scenes().ActiveSceneName();
    if (dev) {
      dev->RunFrame(dt);
      dev->AfterFrame(dt);
      dev->Survey();
    } else {
      engine.Frame(dt);
    }
    if (!options.FrameCostsFile.empty()) costs.Add(scene, engine.LastFrameCost(), engine.Scenes().ActiveSceneName());
    if (engine.QuitRequested()) break;
    // The game would stand on the scene it was leaving for ever: nothing more to see.
    if (!engine.Scenes().LoadFailure().empty()) break;
    for (std::size_t i = 0; i < shot.size(); ++i) {
      if (shot[i] || engine.GetTime().UnscaledTime + 1e-9 < options.Screenshots[i].At) continue;
      shot[i] = true;
      if (!renderer->Save(options.Screenshots[i].File, &error)) {
        io.Err << "klonkeroo: " << error << "\n";
        shotsFailed = true;
      }
    }
  }
  // A screenshot the run did not reach (a run without frames, or one the game ended early)
  // shows the scene as it stands.
  for (std::size_t i = 0; i < shot.size(); ++i) {
    if (shot[i]) continue;
    renderer->Renderer().Render();
    if (!renderer->Save(options.Screenshots[i].File, &error)) {
      io.Err << "klonkeroo: " << error << "\n";
      shotsFailed = true;
    }
  }
  renderer.reset();

  // The report is the largest piece of work after the frames: built only when asked for.
  if (options.ReportFile == "-") {
    io.Out << BuildReport(engine, game->Store());
  } else if (!options.ReportFile.empty()) {
    std::ofstream file(options.ReportFile, std::ios::binary | std::ios::trunc);
    file << BuildReport(engine, game->Store());
    if (!file) {
      io.Err << "klonkeroo: cannot write the report to " << options.ReportFile << "\n";
      return 1;
    }
  } else {
    io.Err << Summary(engine) << "\n";
  }
  if (!options.FrameCostsFile.empty()) {
    std::ofstream file(options.FrameCostsFile, std::ios::binary | std::ios::trunc);
    file << costs.Json();
    if (!file) {
      io.Err << "klonkeroo: cannot write the frame costs to " << options.FrameCostsFile << "\n";
      return 1;
    }
  }
  if (!engine.Scenes().LoadFailure().empty()) {
    io.Err << "klonkeroo: " << engine.Scenes().LoadFailure() << "\n";
    return 2;
  }
  if (shotsFailed) return 1;
  // The run went on to the end, but the script did not do what it said: it must not pass.
  return stepMissed ? kScriptMissed : 0;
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
