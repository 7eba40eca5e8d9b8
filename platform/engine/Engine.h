#pragma once
// The running engine: owns the world, time, routines, input, randomness, scenes and the event
// log, and runs one frame in the fixed order:
//   1. physics steps (FixedUpdate, then the physics world and its callbacks) over scaled time
//   2. input (pointer state, UI pointer hooks, taps on colliders) and service callbacks
//   3. Update of every active component
//   4. due delayed calls, then one step of every waiting routine
//   5. LateUpdate, then rendering
//   end: deferred destruction, then pending scene loads.
// Until the deferred destruction is done, scenes cannot be loaded or unloaded at once (see
// World::SceneChangeLock); a hook that throws is reported and the frame goes on (HookCall.h).
// One engine is current at a time; the static facades (Time, Input, Random, SceneManager, ...)
// read it.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/events/EventLog.h"
#include "platform/input/Input.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/timing/DelayedCalls.h"
#include "platform/timing/RoutineScheduler.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

// The physics layer: steps its world by `seconds` and delivers trigger and collision hooks.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void Step(float seconds) = 0;
};

// Draws the open scenes once per frame (none in headless runs).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render() = 0;
};

// What the last frame cost in wall-clock seconds: the physics phase (fixed updates, the
// physics world's steps and their callbacks), the rest of the frame but drawing and scene
// loading, and the loading of a scene at its end (0 in most frames).
struct FrameCost {
  double Physics = 0.0;
  double Logic = 0.0;
  double Loading = 0.0;
};

class Engine {
 public:
  // `assets` is the folder holding scenes/, prefabs/, words/ and project.json.
  explicit Engine(std::filesystem::path assets);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return _current; }

  // Runs one frame of `realDelta` unscaled seconds; `draw` false leaves the picture to a later
  // frame (the window runs several such ticks per picture when drawing is slow).
  void Frame(double realDelta, bool draw = true);
  // Unloads every open scene (OnDisable, OnDestroy) while services are still there.
  void Shutdown();

  World& GetWorld() { return _world; }
  RoutineScheduler& Routines() { return _routines; }
  DelayedCalls& Delayed() { return _delayed; }
  EventLog& Events() { return _events; }
  TimeState& GetTime() { return _time; }
  InputState& GetInput() { return _input; }
  RandomGenerator& GetRandom() { return _random; }
  SceneManager& Scenes() { return *_scenes; }
  ObjectPool& GetPool() { return _pool; }
  const std::filesystem::path& AssetsDirectory() const { return _assets; }

  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }
  void SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
  }

  void SetPhysics(PhysicsStepper* physics) { _physics = physics; }
  void SetRenderer(FrameRenderer* renderer) { _renderer = renderer; }
  const FrameCost& LastFrameCost() const { return _lastFrameCost; }

  // The game asks the frame loop to stop once the current frame is over (Application::Quit).
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // Called once a frame in the input phase: where services deliver their callbacks.
  void AddFrameService(std::function<void()> poll) { _frameServices.push_back(std::move(poll)); }

  // Most physics steps one frame may take; a longer backlog is dropped, not replayed.
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

 private:
  void RunPhysics(double scaledDelta);

  static inline Engine* _current = nullptr;

  std::filesystem::path _assets;
  EventLog _events;
  RoutineScheduler _routines;
  DelayedCalls _delayed;
  World _world;
  TimeState _time;
  InputState _input;
  RandomGenerator _random;
  ObjectPool _pool{_world};
  std::unique_ptr<SceneManager> _scenes;
  int _screenWidth = 1080;
  int _screenHeight = 1920;
  PhysicsStepper* _physics = nullptr;
  FrameRenderer* _renderer = nullptr;
  bool _quitRequested = false;
  FrameCost _lastFrameCost;
  std::vector<std::function<void()>> _frameServices;
};

}  // namespace klonkeroo
