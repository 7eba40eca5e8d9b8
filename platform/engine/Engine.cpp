#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace klonkeroo {
namespace {
void ReportRoutineError(const std::string& message) {
  Debug::EngineError(message);
}
}  // namespace

Engine::Engine(std::filesystem::path assets)
    : _assets(std::move(assets)), _world(_routines, _delayed) {
  _current = this;
  World::SetCurrent(&_world);
  _routines.SetErrorSink(&ReportRoutineError);
  Debug::SetErrorEvents(&_events);
  _scenes = std::make_unique<SceneManager>(_world, _events, _assets);
}

Engine::~Engine() {
  // The last OnDisable/OnDestroy hooks (saving progress, say) read the clock, input and
  // randomness through the facades: unload while this engine is current and all of it exists.
  Engine* const previous = _current == this ? nullptr : _current;
  _current = this;
  World::SetCurrent(&_world);
  Shutdown();
  _scenes.reset();
  Debug::SetErrorEvents(nullptr);
  Debug::SetForced(false, nullptr);
  _current = previous;
  World::SetCurrent(previous != nullptr ? &previous->_world : nullptr);
  // _world is destroyed after this body; only the never-woken prefab templates are left in it.
}

void Engine::Frame(double realDelta, bool draw) {
  _current = this;
  World::SetCurrent(&_world);
  TimeState& t = _time;
  ++t.FrameCount;
  // Times are summed in double from the exact frame time, so a long run does not drift.
  // The part of this frame inside a hit-stop runs at the hold's rate, however long the frame.
  const double held =
      realDelta > 0.0 ? std::clamp(t.HoldUntil - t.UnscaledTime, 0.0, realDelta) / realDelta : 0.0;
  const double rate = 1.0 - held * (1.0 - static_cast<double>(t.HoldScale));
  const double scaled =
      std::min(realDelta, static_cast<double>(t.MaximumDeltaTime)) * t.TimeScale * rate;
  t.UnscaledDeltaTime = static_cast<float>(realDelta);
  t.UnscaledTime += realDelta;
  t.DeltaTime = static_cast<float>(scaled);
  t.GameTime += scaled;
  _events.SetClock(t.FrameCount, t.UnscaledTime);
  _routines.SetClock(t.FrameCount, t.GameTime);
  _delayed.SetClock(t.FrameCount, t.GameTime);
  _pool.SetClock(t.GameTime);

  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  const Clock::time_point start = Clock::now();
  Clock::time_point physicsDone, logicDone, drawn, flushed;
  {
    // Game code runs from here to the flush; a scene unloaded under it would free its callers.
    const World::SceneChangeLock frame(_world);
    RunPhysics(scaled);
    physicsDone = Clock::now();

    for (auto& poll : _frameServices) poll();
    // Objects a scene load brought in start before they can be tapped: a frame without a
    // physics step would otherwise hand them input before their set-up has run.
    _world.RunStarts();
    _input.Dispatch();

    _world.RunUpdate();

    _delayed.RunDue();
    _routines.Step();
    _pool.ReturnDue(t.GameTime);

    _world.RunLateUpdate();
    logicDone = Clock::now();
    if (draw && _renderer != nullptr) _renderer->Render();
    drawn = Clock::now();

    _world.FlushDestroyed();
    flushed = Clock::now();
  }
  _scenes->EndOfFrame();
  _input.EndFrame();
  _lastFrameCost = {seconds(physicsDone - start),
                    seconds(logicDone - physicsDone) + seconds(flushed - drawn),
                    seconds(Clock::now() - flushed)};
}

void Engine::Shutdown() {
  for (Scene* scene : _world.Scenes()) _world.UnloadScene(*scene);
}

void Engine::RunPhysics(double scaledDelta) {
  TimeState& t = _time;
  t.Accumulator += scaledDelta;
  int steps = 0;
  // The slack keeps a frame that lands exactly on a step boundary from losing that step.
  while (t.Accumulator + 1e-7 >= t.FixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    t.InFixedStep = true;
    _world.RunFixedUpdate();
    if (_physics != nullptr) _physics->Step(t.FixedDeltaTime);
    t.InFixedStep = false;
    t.Accumulator -= t.FixedDeltaTime;
    t.FixedTime += t.FixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame || t.Accumulator < 0.0) t.Accumulator = 0.0;
}

// ---- Time facade --------------------------------------------------------------------------

float Time::DeltaTime() {
  const TimeState& t = Engine::Current()->GetTime();
  return t.InFixedStep ? t.FixedDeltaTime : t.DeltaTime;
}
float Time::UnscaledDeltaTime() {
  return Engine::Current()->GetTime().UnscaledDeltaTime;
}
float Time::GameTime() {
  return static_cast<float>(Engine::Current()->GetTime().GameTime);
}
double Time::GameTimeExact() {
  return Engine::Current()->GetTime().GameTime;
}
float Time::UnscaledTime() {
  return static_cast<float>(Engine::Current()->GetTime().UnscaledTime);
}
float Time::TimeScale() {
  return Engine::Current()->GetTime().TimeScale;
}
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) {
    Debug::EngineError("Time scale must be 0 or more; ignored");
    return;
  }
  Engine::Current()->GetTime().TimeScale = scale;
}
float Time::FixedDeltaTime() {
  return Engine::Current()->GetTime().FixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Debug::EngineError("The physics step length must be positive; ignored");
    return;
  }
  Engine::Current()->GetTime().FixedDeltaTime = seconds;
}
std::int64_t Time::FrameCount() {
  return Engine::Current()->GetTime().FrameCount;
}
void Time::Hold(float realSeconds, float scale) {
  if (!(realSeconds >= 0.0f) || !(scale >= 0.0f)) {
    Debug::EngineError("A hold needs a length and a rate of 0 or more; ignored");
    return;
  }
  TimeState& t = Engine::Current()->GetTime();
  const double until = t.UnscaledTime + realSeconds;
  if (until <= t.HoldUntil) return;
  t.HoldUntil = until;
  t.HoldScale = scale;
}

void Application::SetTargetFrameRate(int fps) {
  Engine::Current()->GetTime().TargetFrameRate = fps > 0 ? fps : -1;
}
int Application::TargetFrameRate() {
  return Engine::Current()->GetTime().TargetFrameRate;
}

}  // namespace klonkeroo
