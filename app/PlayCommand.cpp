#include "app/PlayCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

#include "autoplay/PlayStateFile.h"
#include "platform/devtools/DevOverlay.h"
#include "platform/devtools/DevRenderer.h"
#include "platform/devtools/DevTools.h"
#include "platform/engine/Debug.h"
#include "platform/render/FontRaster.h"
#include "platform/render/GlRenderer.h"
#include "platform/session/AssetLocator.h"
#include "platform/session/GameSession.h"
#include "platform/session/PlatformTypes.h"
#include "platform/session/Resident.h"
#include "platform/sim/HeadlessRunner.h"
#include "platform/window/GlLoader.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlWindow.h"

namespace klonkeroo {
namespace {

struct PlayOptions {
  std::string DataDirectory;
  std::string Scene;
  WindowOptions Window;
  bool Autoplay = false;
  std::int32_t Levels = 0;
  // A debug option: draw at most this many frames a second, as a machine without a GPU might.
  int DrawRate = 0;
  bool Dev = false;
  // Where the game writes what a player would see after every frame (PlayStateFile.h).
  std::string StateFile;
};

std::string ParsePlay(const std::vector<std::string>& args, PlayOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string* out) -> std::string {
      if (i + 1 >= args.size() || args[i + 1].empty()) return arg + " needs a value";
      *out = args[++i];
      return {};
    };
    std::string problem, v;
    if (arg == "--data-dir") {
      problem = value(&o.DataDirectory);
    } else if (arg == "--scene") {
      problem = value(&o.Scene);
    } else if (arg == "--autoplay") {
      o.Autoplay = true;
    } else if (arg == "--state-file") {
      problem = value(&o.StateFile);
    } else if (arg == "--dev") {
      o.Dev = true;
    } else if (arg == "--levels") {
      problem = value(&v);
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.Levels);
      if (problem.empty() &&
          (ec != std::errc() || p != v.data() + v.size() || o.Levels < 1 || o.Levels > 100000)) {
        problem = "--levels needs a number of levels from 1 to 100000, not '" + v + "'";
      }
    } else if (arg == "--draw-rate") {
      problem = value(&v);
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.DrawRate);
      if (problem.empty() &&
          (ec != std::errc() || p != v.data() + v.size() || o.DrawRate < 1 || o.DrawRate > 240)) {
        problem = "--draw-rate needs frames a second from 1 to 240, not '" + v + "'";
      }
    } else if (arg == "--fullscreen") {
      o.Window.Fullscreen = true;
    } else if (arg == "--window") {
      problem = value(&v);
      const auto x = v.find('x');
      auto number = [](const std::string& s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() && out >= 100 && out <= 8192;
      };
      if (problem.empty() && (x == std::string::npos || !number(v.substr(0, x), o.Window.Width) ||
                              !number(v.substr(x + 1), o.Window.Height))) {
        problem = "--window needs WIDTHxHEIGHT between 100 and 8192, e.g. 540x960, not '" + v + "'";
      }
    } else {
      problem = "unknown option '" + arg + "'";
    }
    if (!problem.empty()) return problem;
  }
  if (o.Levels > 0 && !o.Autoplay) return "--levels needs --autoplay";
  return {};
}

std::filesystem::path ScreenshotPath(const std::filesystem::path& dataDir) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::create_directories(dataDir / "screenshots");
  std::filesystem::path file =
      dataDir / "screenshots" / (std::string("klonkeroo-") + stamp + ".png");
  for (int n = 2; std::filesystem::exists(file); ++n) {
    file = dataDir / "screenshots" /
           (std::string("klonkeroo-") + stamp + "-" + std::to_string(n) + ".png");
  }
  return file;
}

int RunHeadlessInstead(const PlayOptions& o, const std::string& why) {
  SimOptions sim;
  sim.DataDirectory = o.DataDirectory;
  sim.Scene = o.Scene;
  sim.Autoplay = o.Autoplay;
  sim.Levels = o.Levels;
  if (o.Levels > 0) sim.Seconds = SimOptions::kAutoplaySecondsPerLevel * o.Levels;
  std::cerr << "klonkeroo: " << why << "; running the headless game instead, for at most "
            << sim.Seconds
            << " s with no window or sound (to run it headless on purpose: klonkeroo sim --help)\n";
  return RunSim(sim, {std::cout, std::cerr, {}});
}

// The developer tools of a --dev run; all empty without it.
struct DevParts {
  DevTools* Tools = nullptr;
  DevRenderer* Renderer = nullptr;
  DevOverlay* Overlay = nullptr;
};

// The windowed game's loop: events, a pause behind a veil on a lost focus, the game's ticks (or
// the developer tools' frames), screenshots, and the wait for the next picture.
class PlayLoop {
 public:
  PlayLoop(Engine& engine, SdlWindow& window, GlRenderer& renderer, DevParts dev,
           std::filesystem::path dataDir, int drawRate, PlayStateFile* state)
      : _engine(engine),
        _window(window),
        _renderer(renderer),
        _dev(dev),
        _dataDir(std::move(dataDir)),
        _drawRate(drawRate),
        _state(state) {}

  void Run() {
    _last = Clock::now();
    while (true) {
      const WindowSignals signals = _window.PollEvents(_engine.GetInput());
      // Saved progress is already on disk: every change is written at once.
      if (signals.Quit || _engine.QuitRequested()) break;
      if (signals.Resized) _engine.SetScreenSize(_window.Width(), _window.Height());
      if (signals.FocusLost && !_paused) {
        _paused = true;
        _renderer.SetOverlay("tap to continue");
        // A test waiting on the state file learns at once that its clicks will not reach the game.
        if (_state != nullptr) _state->Write(true);
      }
      if (_paused) {
        StandStill();
      } else if (_dev.Tools != nullptr) {
        DevFrame();
      } else {
        Ticks();
      }
      if (signals.Screenshot) SaveScreenshotNow();
      _window.Present();
      WaitForNextPicture();
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  // The game advances in ticks of one length whatever the drawing rate, so every rule it counts
  // per frame means the same on every machine; a slow drawer gets several ticks per picture,
  // up to a cap past which the game slows down rather than trying to catch up.
  static constexpr double kTick = 1.0 / 60.0;
  static constexpr int kMostTicksPerPicture = 4;

  // Behind the veil the game stands still; the tap that lifts it does not reach the game.
  void StandStill() {
    if (_engine.GetInput().HasQueued(PointerInput::Kind::Down)) {
      _paused = false;
      _renderer.ClearOverlay();
    }
    _engine.GetInput().DropQueued();
    // The window still needs frames (it may be uncovered or resized meanwhile): the scene as
    // it stands, under the veil, without stepping the engine.
    if (_dev.Renderer != nullptr) {
      _dev.Renderer->Render();
    } else {
      _renderer.Render();
    }
    _last = Clock::now();
  }

  void DevFrame() {
    const Clock::time_point now = Clock::now();
    const double real = std::chrono::duration<double>(now - _last).count();
    _last = now;
    // Paused by the tools, the scene still has to be drawn for the overlay to go over it.
    if (!_dev.Tools->RunFrame(real)) _dev.Renderer->Render();
    _dev.Tools->AfterFrame(real);
    _dev.Overlay->Draw(real);
  }

  void Ticks() {
    const Clock::time_point now = Clock::now();
    _owed += std::chrono::duration<double>(now - _last).count();
    _last = now;
    // The slack keeps a loop that wakes a hair early from drawing a picture without a tick.
    int ticks = static_cast<int>(std::floor(_owed / kTick + 1e-3));
    if (ticks > kMostTicksPerPicture) {
      ticks = kMostTicksPerPicture;
      _owed = 0.0;
    } else {
      _owed = std::max(0.0, _owed - ticks * kTick);
    }
    if (ticks == 0) _renderer.Render();
    for (int tick = 1; tick <= ticks; ++tick) _engine.Frame(kTick, tick == ticks);
  }

  void SaveScreenshotNow() {
    const std::filesystem::path file = ScreenshotPath(_dataDir);
    std::string error;
    if (SaveScreenshot(_window, file, &error)) {
      std::cerr << "klonkeroo: screenshot saved to " << file.string() << "\n";
    } else {
      Debug::EngineError(error);
    }
  }

  void WaitForNextPicture() {
    if (_drawRate > 0) {
      const auto picture = std::chrono::duration<double>(1.0 / _drawRate);
      const auto spent = Clock::now() - _last;
      if (spent < picture) std::this_thread::sleep_for(picture - spent);
    } else if (const int fps = _engine.GetTime().TargetFrameRate; fps > 0) {
      const auto frame = std::chrono::duration<double>(1.0 / fps);
      const auto spent = Clock::now() - _last;
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }

  Engine& _engine;
  SdlWindow& _window;
  GlRenderer& _renderer;
  DevParts _dev;
  std::filesystem::path _dataDir;
  int _drawRate;
  PlayStateFile* _state;  // null unless the run writes its state file
  Clock::time_point _last;
  double _owed = 0.0;
  bool _paused = false;
};

// Where the assets are; fills `code` with the exit code when none are found.
std::optional<std::filesystem::path> PlayAssets(int& code) {
  std::string problem;
  auto assets = FindAssets(&problem);
  if (!assets) {
    std::cerr << "klonkeroo: " << problem << "\n";
    // A wrong folder named by the player is bad input; none found at all is the machine's.
    code = std::getenv("KLONKEROO_ASSETS") != nullptr && *std::getenv("KLONKEROO_ASSETS") != '\0'
               ? 2
               : 1;
  }
  return assets;
}

std::unique_ptr<GameSession> OpenGame(const PlayOptions& options,
                                      const std::filesystem::path& assets,
                                      const SdlWindow& window) {
  SessionOptions session;
  session.Assets = assets;
  session.DataDirectory = options.DataDirectory;
  session.Headless = false;
  session.Seed = static_cast<std::uint32_t>(std::time(nullptr));
  session.ScreenWidth = window.Width();
  session.ScreenHeight = window.Height();
  session.LateNotice = [](const std::string& notice) {
    std::cerr << "klonkeroo: " << notice << "\n";
  };
  std::string error, notice;
  std::unique_ptr<GameSession> game = GameSession::Open(session, &error, &notice);
  if (!game) {
    std::cerr << "klonkeroo: " << error << "\n";
    return nullptr;
  }
  if (!notice.empty()) std::cerr << "klonkeroo: " << notice << "\n";
  return game;
}

// The window's renderer, installed in the engine; null (said on stderr) when it cannot be made.
std::unique_ptr<GlRenderer> InstallRenderer(Engine& engine, SdlWindow& window,
                                            std::future<FontRaster> font) {
  std::string error;
  std::unique_ptr<GlRenderer> renderer =
      GlRenderer::Create(engine, window, &error, std::move(font));
  if (!renderer) {
    std::cerr << "klonkeroo: " << error << "\n";
    return nullptr;
  }
  engine.SetRenderer(renderer.get());
  return renderer;
}

// The developer tools of a --dev run, in the order they go: the overlay first, the tools last.
struct DevTooling {
  std::unique_ptr<DevTools> Tools;
  std::unique_ptr<DevRenderer> Renderer;
  std::unique_ptr<DevOverlay> Overlay;

  DevParts Parts() const { return {Tools.get(), Renderer.get(), Overlay.get()}; }
};

// The tools draw over the game and take the window's events first; false (said on stderr) when
// their overlay cannot be made.
bool OpenDevTools(Engine& engine, SdlWindow& window, GlRenderer& renderer,
                  const std::filesystem::path& dataDir, DevTooling& dev) {
  std::string error;
  // The overlay calls OpenGL through GLEW, which the game itself does without.
  if (!LoadGlew(&error)) {
    std::cerr << "klonkeroo: " << error << "\n";
    return false;
  }
  dev.Tools = std::make_unique<DevTools>(engine, dataDir / "dev" / "state.json");
  dev.Overlay = DevOverlay::Create(window, *dev.Tools, &error);
  if (!dev.Overlay) {
    std::cerr << "klonkeroo: " << error << "\n";
    return false;
  }
  dev.Renderer = std::make_unique<DevRenderer>(renderer, *dev.Tools);
  engine.SetRenderer(dev.Renderer.get());
  DevOverlay* overlay = dev.Overlay.get();
  window.SetEventFilter([overlay](const void* event) { return overlay->HandleEvent(event); });
  return true;
}

// The bot and the state file join the run, when asked for; false (said on stderr) when one of
// them cannot. `state` is the state file, or null without one.
bool AddResidents(Engine& engine, const PlayOptions& options, PlayStateFile*& state) {
  std::string error;
  if (options.Autoplay && !AddAutoplay(engine, options.Levels, &error)) {
    std::cerr << "klonkeroo: --autoplay: " << error << "\n";
    return false;
  }
  if (!options.StateFile.empty()) {
    state = dynamic_cast<PlayStateFile*>(
        AddResident(engine, {"PlayStateFile", {{"Path", FieldValue(options.StateFile)}}}, &error));
    if (state == nullptr) {
      std::cerr << "klonkeroo: --state-file: " << error << "\n";
      return false;
    }
  }
  return true;
}

bool OpenFirstScene(Engine& engine, const PlayOptions& options) {
  const SceneLoadResult loaded =
      engine.Scenes().LoadNow(options.Scene.empty() ? "Boot" : options.Scene);
  if (!loaded.Ok) std::cerr << "klonkeroo: " << loaded.Error << "\n";
  return loaded.Ok;
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
  PlayOptions options;
  if (const std::string problem = ParsePlay(args, options); !problem.empty()) {
    std::cerr << "klonkeroo play: " << problem << "\n";
    return 2;
  }
  int code = 0;
  const std::optional<std::filesystem::path> assets = PlayAssets(code);
  if (!assets) return code;
  // The font's glyphs take a few milliseconds of the CPU and no OpenGL: they are rasterised
  // while the window opens and the session sets up, instead of before the first frame.
  std::future<FontRaster> font = RasterizeUiFontMeanwhile();
  RegisterPlatformTypes();
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::Create(options.Window, &error);
  if (!window) return RunHeadlessInstead(options, error);
  std::unique_ptr<GameSession> game = OpenGame(options, *assets, *window);
  if (!game) return 1;
  Engine& engine = game->GetEngine();
  std::unique_ptr<GlRenderer> renderer = InstallRenderer(engine, *window, std::move(font));
  if (!renderer) return 1;
  // The developer tools exist only when asked for: without --dev none of their code runs.
  DevTooling dev;
  if (options.Dev && !OpenDevTools(engine, *window, *renderer, game->DataDirectory(), dev))
    return 1;
  // The window's filter holds the overlay; it goes first.
  struct Unfilter {
    SdlWindow& W;
    ~Unfilter() { W.SetEventFilter(nullptr); }
  } unfilter{*window};
  PlayStateFile* state = nullptr;
  if (!AddResidents(engine, options, state)) return 2;
  // The renderer goes before the session's engine; the engine must not call it after that.
  struct Uninstall {
    Engine& E;
    ~Uninstall() { E.SetRenderer(nullptr); }
  } uninstall{engine};
  if (!OpenFirstScene(engine, options)) return 2;

  PlayLoop(engine, *window, *renderer, dev.Parts(), game->DataDirectory(), options.DrawRate, state)
      .Run();
  return 0;
}

}  // namespace klonkeroo
