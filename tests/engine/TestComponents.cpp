/*
 * Gives engine tests a process-wide log of component hooks and a fixture that drives an engine
 * frame by frame. Recorder hooks pass through Note into that log, Step puts a marker ahead of each
 * frame, and LogOf and FrameOf read the mixed sequence back. The log outlives a fixture, so the
 * constructor empties it, and the types must be registered before the engine is built.
 */
#include "tests/engine/TestComponents.h"

#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo::test {

std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// The flag gates the log entry only: an action set for the hook still runs when logged is false.
void Recorder::Note(const std::string& hook, bool logged) {
  if (logged) HookLog().push_back(Name + ":" + hook);
  if (auto it = _actions.find(hook); it != _actions.end()) {
    // Copied: the action may replace itself.
    const std::function<void()> action = it->second;
    action();
  }
}

void RegisterTestTypes() {
  // The static's initialiser runs on the first call only, so later fixtures in the same process
  // don't register the types again.
  static const bool registered = [] {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterEnum<MoveKind>("MoveKind", {{"Walk", MoveKind::Walk}, {"Fly", MoveKind::Fly}});
    registry.Register<Recorder>("Recorder")
        .Field("Name", &Recorder::Name)
        .Call("Ping", &Recorder::Ping)
        .Call("Boost", &Recorder::Boost)
        .Call("Shield", &Recorder::Shield);
    registry.Register<Health>("Health").Field("Points", &Health::Points);
    registry.Register<Mover>("Mover")
        .Field("Speed", &Mover::Speed)
        .Field("Count", &Mover::Count)
        .Field("Label", &Mover::Label)
        .Field("Kind", &Mover::Kind)
        .Field("Tint", &Mover::Tint)
        .Field("Waypoints", &Mover::Waypoints)
        .Field("Target", &Mover::Target)
        .Field("Spawn", &Mover::Spawn)
        .Field("Body", &Mover::Body)
        .Field("Partner", &Mover::Partner)
        .State("Hits", &Mover::Hits)
        .Property("Level", &Mover::Level, &Mover::SetLevel);
    registry.Register<Probe>("Probe");
    return true;
  }();
  (void)registered;
}

namespace {
// Runs before the engine member is built, so its scene loader sees the types.
const char* RegisteredFixturesPath() {
  RegisterTestTypes();
  return KLONKEROO_ENGINE_FIXTURES;
}
}  // namespace

EngineTest::EngineTest() : engine(RegisteredFixturesPath()), world(engine.GetWorld()) {
  // Drops what earlier tests left behind, along with anything logged while the engine was being
  // built.
  HookLog().clear();
  const SceneLoadResult settings = engine.Scenes().Loader().LoadProjectSettings();
  EXPECT_TRUE(settings.Ok) << settings.Error;
}

EngineTest::~EngineTest() {
  // The engine's teardown runs OnDisable/OnDestroy; actions may point at the test's locals,
  // which are gone by now.
  for (GameObject* object : world.Objects()) {
    for (Recorder* recorder : object->GetComponents<Recorder>()) recorder->ClearActions();
  }
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // FrameCount + 1 names the frame about to run: at count 0 the marker reads "frame 1" and that
    // frame's hooks follow it.
    HookLog().push_back("frame " + std::to_string(engine.GetTime().FrameCount + 1));
    engine.Frame(1.0f / 60.0f);
  }
}

std::vector<std::string> EngineTest::Errors() {
  std::vector<std::string> texts;
  for (const RecordedEvent& e : engine.Events().OfType("error")) {
    if (const EventValue* text = e.Find("text")) texts.push_back(std::get<std::string>(*text));
  }
  return texts;
}

std::vector<std::string> EngineTest::LogOf(const std::string& name) const {
  std::vector<std::string> entries;
  for (const std::string& entry : HookLog()) {
    // rfind from position 0 is a prefix test. The colon keeps a recorder "A" from also matching
    // "AB:Update".
    if (entry.rfind(name + ":", 0) == 0 || entry.rfind("frame ", 0) == 0) entries.push_back(entry);
  }
  return entries;
}

std::int64_t EngineTest::FrameOf(const std::string& entry) const {
  std::int64_t frame = 0;
  for (const std::string& e : HookLog()) {
    // Whole entries are compared, and the latest marker passed on the way gives the answer.
    if (e == entry) return frame;
    if (e.rfind("frame ", 0) == 0) frame = std::stoll(e.substr(6));
  }
  return -1;
}

Recorder& EngineTest::AddRecorder(GameObject& object, std::string name) {
  return object.AddComponent<Recorder>(std::move(name));
}

}  // namespace klonkeroo::test
