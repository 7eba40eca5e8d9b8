// Named delayed calls count scaled game time, ignore activation, and die with their component.

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::HasSubstr;

// Asks for calls by name through `Invoke`, steps the engine frame by frame and reads from the hook
// log in which frame the call ran. The constructor uses up frame 1 and clears the log, so a call
// asked for in a test is first counted down in frame 2, and one that takes n frames shows up in
// frame 1 + n. Frame hooks are kept out of the log to leave the pings easy to find. `FrameOf`
// gives -1 for an entry that never appeared.
class DelayedCall : public EngineTest {
 protected:
  DelayedCall() : object(world.CreateObject("Host")), host(AddRecorder(object, "Host")) {
    host.LogFrameHooks = false;
    Step();
    HookLog().clear();
  }

  long Pings() const { return std::count(Log().begin(), Log().end(), "Host:Ping"); }

  GameObject& object;
  Recorder& host;
};

struct InvokeCase {
  const char* Name;
  float TimeScale;
  float Seconds;
  std::int64_t Frames;  // frames of 1/60 s real time until the call
};

class InvokeTiming : public DelayedCall, public testing::WithParamInterface<InvokeCase> {};

// At half speed each frame adds 1/120 s of game time, so a delay of 1 s takes 120 frames and the
// ping lands in frame 121. The ten frames beyond that would expose a call that repeats.
TEST_P(InvokeTiming, FiresOnceAfterTheScaledDelay) {
  SetTimeScale(GetParam().TimeScale);
  host.Invoke("Ping", GetParam().Seconds);
  Step(static_cast<int>(GetParam().Frames) + 10);
  EXPECT_EQ(FrameOf("Host:Ping"), 1 + GetParam().Frames);
  EXPECT_EQ(Pings(), 1);
  EXPECT_EQ(engine.Delayed().PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, InvokeTiming,
                         testing::Values(InvokeCase{"RealTime", 1.0f, 1.0f, 60},
                                         InvokeCase{"HalfSpeed", 0.5f, 1.0f, 120},
                                         InvokeCase{"DoubleSpeed", 2.0f, 1.0f, 30},
                                         InvokeCase{"ZeroDelayWaitsForTheNextFrame", 1.0f, 0.0f,
                                                    1}),
                         CaseName());

// Frames 2 to 51 pass with time stopped and count for nothing. The 0.1 s then takes the six frames
// 52 to 57.
TEST_F(DelayedCall, TimeScaleZeroHoldsTheCall) {
  SetTimeScale(0.0f);
  host.Invoke("Ping", 0.1f);
  Step(50);
  EXPECT_EQ(Pings(), 0);
  SetTimeScale(1.0f);
  Step(6);
  EXPECT_EQ(FrameOf("Host:Ping"), 57);
}

// The two ways of being switched off are tested apart: one object is deactivated, the other has
// only its component disabled. Both calls still come on time, 0.1 s being six frames after frame
// 1.
TEST_F(DelayedCall, FiresOnAnInactiveObjectAndADisabledComponent) {
  GameObject& sleeper = world.CreateObject("Sleeper");
  Recorder& disabled = AddRecorder(sleeper, "Disabled");
  disabled.LogFrameHooks = false;
  host.Invoke("Ping", 0.1f);
  disabled.Invoke("Ping", 0.1f);
  object.SetActive(false);
  disabled.SetEnabled(false);
  Step(6);
  EXPECT_EQ(FrameOf("Host:Ping"), 7);
  EXPECT_EQ(FrameOf("Disabled:Ping"), 7);
}

// One call loses its whole object, the other only its component. Both are destroyed well before
// their 0.5 s is up, and the 60 frames after that run past the moment they would have fired.
TEST_F(DelayedCall, DestroyingTheComponentOrItsObjectCancelsTheCall) {
  GameObject& other = world.CreateObject("Other");
  Recorder& otherHost = AddRecorder(other, "Other");
  otherHost.LogFrameHooks = false;
  host.Invoke("Ping", 0.5f);
  otherHost.Invoke("Ping", 0.5f);
  Step(5);
  world.Destroy(object);
  world.Destroy(otherHost);
  Step(60);
  EXPECT_EQ(FrameOf("Host:Ping"), -1);
  EXPECT_EQ(FrameOf("Other:Ping"), -1);
  EXPECT_EQ(engine.Delayed().PendingCount(), 0u);
  // Dropping a call this way is normal and must not be logged as an error.
  EXPECT_TRUE(Errors().empty());
}

// Both requests are turned down when made, so nothing is pending even before a frame runs. The
// errors come in the order of the calls and name the component type, and the first also names the
// unknown call.
TEST_F(DelayedCall, UnknownNameIsReportedAndIgnored) {
  host.Invoke("Pong", 0.1f);
  Probe& probe = object.AddComponent<Probe>();
  probe.Invoke("Ping", 0.1f);  // registered, but without calls
  EXPECT_EQ(engine.Delayed().PendingCount(), 0u);
  Step(10);
  EXPECT_EQ(Pings(), 0);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("'Pong'"));
  EXPECT_THAT(errors[0], HasSubstr("Recorder"));
  EXPECT_THAT(errors[1], HasSubstr("Probe"));
}

}  // namespace
}  // namespace klonkeroo::test
