#pragma once
// Components the engine tests put in scenes, and the fixture that runs an engine over the
// test assets folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/objects/World.h"
#include "tests/support/CaseName.h"

namespace klonkeroo::test {

// Every hook of every Recorder lands here as "Name:Hook", in the order the engine ran them;
// the fixture adds "frame N" before each frame it runs.
std::vector<std::string>& HookLog();

class Recorder : public Component {
 public:
  Recorder() = default;
  explicit Recorder(std::string name) : Name(std::move(name)) {}

  std::string Name = "Recorder";
  // Per-frame hooks flood the log in long runs; lifecycle hooks are always logged.
  bool LogFrameHooks = true;
  bool LogFixedUpdate = false;

  // Runs `action` right after the hook is logged, so a test can act from inside a frame.
  void On(const std::string& hook, std::function<void()> action) {
    _actions[hook] = std::move(action);
  }
  void ClearActions() { _actions.clear(); }

  // Registered as a named call for Invoke.
  void Ping() { Note("Ping"); }
  // Registered as operations with an argument, which only bindings can call.
  void Boost(std::int32_t amount) { Note("Boost " + std::to_string(amount)); }
  void Shield(bool raised) { Note(raised ? "Shield up" : "Shield down"); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate", LogFixedUpdate); }
  void Update() override { Note("Update", LogFrameHooks); }
  void LateUpdate() override { Note("LateUpdate", LogFrameHooks); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTap() override { Note("OnTap"); }

 private:
  void Note(const std::string& hook, bool logged = true);
  std::map<std::string, std::function<void()>> _actions;
};

enum class MoveKind : std::int32_t { Walk, Fly };

class Health : public Component {
 public:
  std::int32_t Points = 10;
};

// Carries one field of every kind the scene files can set.
class Mover : public Component {
 public:
  float Speed = 0.0f;
  std::int32_t Count = 0;
  std::string Label;
  MoveKind Kind = MoveKind::Walk;
  Color Tint;
  std::vector<Vector3> Waypoints;
  Ref<GameObject> Target;
  Ref<GameObject> Spawn;
  Ref<Health> Body;
  Ref<Mover> Partner;
  std::int32_t Hits = 0;  // run-time state
  std::int32_t Level() const { return _level; }
  void SetLevel(std::int32_t level) { _level = level; }

 private:
  std::int32_t _level = 1;
};

// Remembers where it was when it woke up.
class Probe : public Component {
 public:
  Vector3 AwakePosition;
  Quaternion AwakeRotation;
  void Awake() override {
    AwakePosition = GetTransform().Position();
    AwakeRotation = GetTransform().Rotation();
  }
};

// Registers the test components once per process.
void RegisterTestTypes();

// An engine over tests/engine/fixtures with the project's tags and layers loaded.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Runs `frames` frames of 1/60 s, each announced in the hook log.
  void Step(int frames = 1);
  // Texts of the engine errors reported so far.
  std::vector<std::string> Errors();
  Recorder& AddRecorder(GameObject& object, std::string name);
  const std::vector<std::string>& Log() const { return HookLog(); }
  // The hooks of the recorders called `name`, with the frame markers between them.
  std::vector<std::string> LogOf(const std::string& name) const;
  // The frame in which `entry` was first logged (0: before the first frame; -1: never).
  std::int64_t FrameOf(const std::string& entry) const;
  void SetTimeScale(float scale) { Time::SetTimeScale(scale); }

  Engine engine;
  World& world;
};

}  // namespace klonkeroo::test
