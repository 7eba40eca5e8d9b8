// One frame's phases in their fixed order, physics steps over scaled time, and a teardown in
// which the last hooks still see a working engine.

#include <gmock/gmock.h>

#include "platform/engine/Random.h"
#include "platform/scenes/SceneManager.h"
#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::Each;
using testing::ElementsAre;

Routine NoteAfterAFrame() {
  co_await WaitForNextFrame{};
  HookLog().push_back("routine");
}

class FrameLoop : public EngineTest {};

TEST_F(FrameLoop, OneFrameRunsItsPhasesInOrder) {
  GameObject& object = world.CreateObject("Object");
  Recorder& r = AddRecorder(object, "R");
  r.LogFixedUpdate = true;
  SceneManager::DontDestroyOnLoad(object);  // so the level load below cannot be what kills it
  Step();
  HookLog().clear();

  r.Invoke("Ping", 0.0f);
  (void)r.StartRoutine(NoteAfterAFrame());
  engine.GetInput().SetColliderPicker([&](Vector2) { return &object; });
  engine.GetInput().Queue(PointerInput{PointerInput::Kind::Tap, {5, 5}, {}});
  engine.GetTime().Accumulator = engine.GetTime().FixedDeltaTime;  // one physics step is due
  r.On("Update", [] { SceneManager::LoadScene("Calm"); });
  r.On("LateUpdate", [&] { world.Destroy(object); });
  Step();
  EXPECT_THAT(Log(), ElementsAre("frame 2", "R:FixedUpdate", "R:OnTap", "R:Update", "R:Ping",
                                 "routine", "R:LateUpdate", "R:OnDisable", "R:OnDestroy",
                                 "Calm:Awake", "Calm:OnEnable"));
}

// Each frame visits only the components with frame hooks; those between them without any, a
// destroyed one, one added mid-frame and the closing-up of the world's lists must not change
// who runs, nor the creation order they run in.
TEST_F(FrameLoop, FrameHooksKeepCreationOrderAcrossDestroyAndAdd) {
  const auto updates = [] {
    std::vector<std::string> names;
    for (const std::string& entry : HookLog()) {
      const std::size_t colon = entry.find(":Update");
      if (colon != std::string::npos) names.push_back(entry.substr(0, colon));
    }
    HookLog().clear();
    return names;
  };
  GameObject& object = world.CreateObject("Object");
  AddRecorder(object, "A");
  object.AddComponent<Health>();
  Recorder& b = AddRecorder(object, "B");
  object.AddComponent<Probe>();
  Recorder& c = AddRecorder(object, "C");
  Step();
  EXPECT_THAT(updates(), ElementsAre("A", "B", "C"));

  world.Destroy(b);
  c.On("Update", [&] { AddRecorder(object, "D"); });
  Step();  // B goes at the end of this frame, D starts in the next
  EXPECT_THAT(updates(), ElementsAre("A", "B", "C"));
  c.ClearActions();

  world.CreateObject("Later").AddComponent<Recorder>("E");
  Step(2);
  EXPECT_THAT(updates(), ElementsAre("A", "C", "D", "E", "A", "C", "D", "E"));
}

struct StepCase {
  const char* Name;
  float TimeScale;
  double FrameSeconds;
  int Frames;
  int Steps;
};

class PhysicsSteps : public FrameLoop, public testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, OneStepPerFixedLengthOfScaledTime) {
  GameObject& object = world.CreateObject("Body");
  Recorder& body = AddRecorder(object, "Body");
  body.LogFrameHooks = false;
  std::vector<float> deltas;
  body.On("FixedUpdate", [&] { deltas.push_back(Time::DeltaTime()); });
  SetTimeScale(GetParam().TimeScale);
  for (int i = 0; i < GetParam().Frames; ++i) engine.Frame(GetParam().FrameSeconds);
  EXPECT_EQ(static_cast<int>(deltas.size()), GetParam().Steps);
  EXPECT_THAT(deltas, Each(0.02f));
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsSteps,
                         testing::Values(StepCase{"RealTime", 1.0f, 1.0 / 60.0, 60, 50},
                                         StepCase{"HalfSpeed", 0.5f, 1.0 / 60.0, 60, 25},
                                         StepCase{"DoubleSpeed", 2.0f, 1.0 / 60.0, 60, 100},
                                         StepCase{"Paused", 0.0f, 1.0 / 60.0, 60, 0},
                                         // Capped at a third of a second, then at 8 steps.
                                         StepCase{"StalledFrame", 1.0f, 1.0, 1, 8}),
                         CaseName());

TEST_F(FrameLoop, NegativeTimeScaleIsRefused) {
  SetTimeScale(0.5f);
  SetTimeScale(-1.0f);
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_EQ(Errors().size(), 1u);
}

// A hit-stop holds scaled time for its length of real time, whatever the frames are, on top of
// the time scale; a shorter hold inside a longer one changes nothing.
TEST_F(FrameLoop, AHoldSlowsScaledTimeForItsLengthOfRealTime) {
  SetTimeScale(0.5f);
  engine.Frame(1.0 / 60.0);
  const double before = engine.GetTime().GameTime;
  Time::Hold(0.07f, 0.0f);
  Time::Hold(0.02f, 0.5f);
  for (int i = 0; i < 12; ++i) engine.Frame(1.0 / 60.0);  // 0.2 s of real time
  EXPECT_NEAR(engine.GetTime().GameTime - before, (0.2 - 0.07) * 0.5, 1e-9);
  for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 30.0);
  EXPECT_NEAR(engine.GetTime().GameTime - before, (0.2 - 0.07) * 0.5 + 0.1, 1e-9);
  Time::Hold(-1.0f, 0.0f);
  EXPECT_EQ(Errors().size(), 1u);
}

// Reads the engine from its last hook, as a component saving progress on shutdown would.
class ShutdownWitness : public Component {
 public:
  ShutdownWitness(Engine** engine, double* gameTime) : _engine(engine), _gameTime(gameTime) {}
  void OnDestroy() override {
    *_engine = Engine::Current();
    if (*_engine != nullptr) {
      *_gameTime = Time::GameTimeExact();
      (void)Random::Range(0, 10);
    }
  }

 private:
  Engine** _engine;
  double* _gameTime;
};

TEST(EngineTeardown, LastOnDestroyHooksStillSeeTheEngine) {
  Engine* seen = nullptr;
  double gameTime = -1.0;
  const Engine* running = nullptr;
  {
    Engine engine(KLONKEROO_ENGINE_FIXTURES);
    running = &engine;
    engine.GetWorld().CreateObject("Saver").AddComponent<ShutdownWitness>(&seen, &gameTime);
    GameObject& kept = engine.GetWorld().CreateObject("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    kept.AddComponent<ShutdownWitness>(&seen, &gameTime);
    engine.Frame(0.25);
  }
  EXPECT_EQ(seen, running);
  EXPECT_DOUBLE_EQ(gameTime, 0.25);
}

}  // namespace
}  // namespace klonkeroo::test
