// A hook that throws is reported with the component, its object and the hook, and the engine
// goes on: the rest of that dispatch, the rest of the frame and the next frames still run.

#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::IsEmpty;

// How frame 1 comes to call the hook on the lid's recorders.
enum class Provoked {
  ByWakingInTheFrame,  // the watcher's Update activates the lid
  ByRunning,           // the lid is awake before the frame; its frame hooks run
  ByAPhysicsStep,
  ByATap,
  ByInvoke,
  BySleepingInTheFrame,  // the watcher's Update deactivates the lid
  ByDestroyingIt,
};

struct ThrowCase {
  const char* Name;
  const char* Hook;  // as the recorders log it and the error names it
  Provoked How;
};

// Crate/Lid carries the throwing recorder and, after it, a sibling that must still get the
// same hook; Watcher, made last, runs its frame hooks after both.
class ThrowingHook : public EngineTest, public testing::WithParamInterface<ThrowCase> {
 protected:
  ThrowingHook()
      : crate(world.CreateObject("Crate")), lid(world.CreateObject("Lid", &crate.GetTransform())) {
    lid.SetActive(false);  // asleep until the case says how it wakes
    thrower = &AddRecorder(lid, "Thrower");
    sibling = &AddRecorder(lid, "Sibling");
    watcher = &AddRecorder(world.CreateObject("Watcher"), "Watcher");
    for (Recorder* r : {thrower, sibling, watcher}) r->LogFixedUpdate = true;
  }

  void Provoke(Provoked how) {
    if (how != Provoked::ByWakingInTheFrame) lid.SetActive(true);
    switch (how) {
      case Provoked::ByWakingInTheFrame:
        watcher->On("Update", [this] { lid.SetActive(true); });
        break;
      case Provoked::ByRunning:
        break;
      case Provoked::ByAPhysicsStep:
        engine.GetTime().Accumulator = engine.GetTime().FixedDeltaTime;
        break;
      case Provoked::ByATap:
        engine.GetInput().SetColliderPicker([this](Vector2) { return &lid; });
        engine.GetInput().Queue(PointerInput{PointerInput::Kind::Tap, {5, 5}, {}});
        break;
      case Provoked::ByInvoke:
        thrower->Invoke("Ping", 0.0f);
        sibling->Invoke("Ping", 0.0f);
        break;
      case Provoked::BySleepingInTheFrame:
        watcher->On("Update", [this] { lid.SetActive(false); });
        break;
      case Provoked::ByDestroyingIt:
        world.Destroy(crate);
        break;
    }
  }

  int CountInFrame(const std::string& entry, std::int64_t frame) const {
    int count = 0;
    std::int64_t current = 0;
    for (const std::string& e : Log()) {
      if (e.rfind("frame ", 0) == 0) current = std::stoll(e.substr(6));
      if (current == frame && e == entry) ++count;
    }
    return count;
  }

  GameObject& crate;
  GameObject& lid;
  Recorder* thrower = nullptr;
  Recorder* sibling = nullptr;
  Recorder* watcher = nullptr;
};

TEST_P(ThrowingHook, IsReportedAndTheDispatchTheFrameAndTheNextFrameGoOn) {
  const std::string hook = GetParam().Hook;
  thrower->On(hook, [] { throw std::runtime_error("lid stuck"); });
  Provoke(GetParam().How);
  ASSERT_THAT(Errors(), IsEmpty());

  Step();
  EXPECT_EQ(CountInFrame("Thrower:" + hook, 1), 1);
  EXPECT_EQ(CountInFrame("Sibling:" + hook, 1), 1);
  EXPECT_EQ(CountInFrame("Watcher:LateUpdate", 1), 1);
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(Errors()[0], "Recorder on 'Crate/Lid' threw from " + hook + ": lid stuck");

  Step();
  EXPECT_EQ(CountInFrame("Watcher:Update", 2), 1);
  EXPECT_EQ(CountInFrame("Watcher:LateUpdate", 2), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, ThrowingHook,
    testing::Values(ThrowCase{"Awake", "Awake", Provoked::ByWakingInTheFrame},
                    ThrowCase{"OnEnable", "OnEnable", Provoked::ByWakingInTheFrame},
                    ThrowCase{"Start", "Start", Provoked::ByRunning},
                    ThrowCase{"FixedUpdate", "FixedUpdate", Provoked::ByAPhysicsStep},
                    ThrowCase{"Update", "Update", Provoked::ByRunning},
                    ThrowCase{"LateUpdate", "LateUpdate", Provoked::ByRunning},
                    ThrowCase{"OnTap", "OnTap", Provoked::ByATap},
                    ThrowCase{"InvokedOperation", "Ping", Provoked::ByInvoke},
                    ThrowCase{"OnDisable", "OnDisable", Provoked::BySleepingInTheFrame},
                    ThrowCase{"OnDestroy", "OnDestroy", Provoked::ByDestroyingIt}),
    CaseName());

class HookReport : public EngineTest {};

TEST_F(HookReport, AThrownValueThatIsNoExceptionIsReportedToo) {
  GameObject& object = world.CreateObject("Odd");
  AddRecorder(object, "Odd").On("Update", [] { throw 7; });
  Step();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0],
            "Recorder on 'Odd' threw from Update: something that is not a std::exception");
}

}  // namespace
}  // namespace klonkeroo::test
