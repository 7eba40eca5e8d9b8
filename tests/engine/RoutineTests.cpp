// When routines step, how their waits count frames and scaled time, and what ends them.

#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Routines write to the same log as the component hooks and the frame markers, so one list shows
// how their order interleaves.
void Note(std::string text) {
  HookLog().push_back(std::move(text));
}

// There is a wait between steps but none after the last, so Steps(3) suspends twice and Steps(1)
// runs to its end without suspending.
Routine Steps(int count) {
  for (int i = 1; i <= count; ++i) {
    Note("step " + std::to_string(i));
    if (i < count) co_await WaitForNextFrame{};
  }
}

// The loop has no exit of its own, so when ticks stop appearing in the log, something outside the
// routine has ended it.
Routine Ticker() {
  for (;;) {
    Note("tick");
    co_await WaitForNextFrame{};
  }
}

// The result is written through the pointer only once the wait is over, so a 0 still in the
// variable means "not finished". The variable must outlive the routine.
Routine FinishAfterSeconds(float seconds, std::int64_t* finishedInFrame) {
  co_await WaitForSeconds(seconds);
  *finishedInFrame = Time::FrameCount();
}

Routine Nested() {
  Note("outer begins");
  co_await Steps(2);
  Note("outer ends");
}

// The handle comes by pointer because it does not exist yet when the first step runs: that step
// runs inside StartRoutine, before the call returns. It is read only after the first wait, by
// which time the caller has stored it.
Routine StopsItself(const RoutineHandle* self, Component* host) {
  Note("first");
  co_await WaitForNextFrame{};
  Note("stopping");
  host->StopRoutine(*self);
  // After stopping itself the routine must not be resumed past this wait, so the note below has to
  // stay out of the log.
  co_await WaitForNextFrame{};
  Note("after stop");
}

// The wait before the throw puts the failure into a later frame's step rather than into the
// StartRoutine call.
Routine Throws() {
  Note("about to fail");
  co_await WaitForNextFrame{};
  throw std::runtime_error("the bridge collapsed");
}

// The exception from the awaited routine comes out of the co_await, so this routine ends there too
// and its last note must not appear.
Routine FailsInside() {
  Note("outer begins");
  co_await Throws();
  Note("outer goes on");
}

class Routines : public EngineTest {
 protected:
  // The step takes the host through frame 1 and its start-up hooks, and the clear removes their
  // entries. Each test therefore starts its routines after frame 1, and its first own Step is
  // frame 2. With frame hooks off, Host's Update and LateUpdate do not clutter the expected lists.
  Routines() : object(world.CreateObject("Host")), host(AddRecorder(object, "Host")) {
    host.LogFrameHooks = false;
    Step();
    HookLog().clear();
  }

  // Counts over the whole engine, not just this host, so 0 also means that no nested or second
  // host's routine is left.
  std::size_t Running() { return engine.Routines().RunningCount(); }

  GameObject& object;
  Recorder& host;
};

TEST_F(Routines, FirstStepRunsInsideStartRoutineThenOneStepAFrame) {
  const RoutineHandle handle = host.StartRoutine(Steps(3));
  EXPECT_TRUE(handle);
  EXPECT_THAT(Log(), ElementsAre("step 1"));
  Step(3);
  // Step 1 stands before any frame marker because StartRoutine itself ran it. The two waits put
  // step 2 in frame 2 and step 3 in frame 3, and frame 4 finds nothing left to run.
  EXPECT_THAT(Log(), ElementsAre("step 1", "frame 2", "step 2", "frame 3", "step 3", "frame 4"));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, RoutineThatFinishesInItsFirstStepGetsNoHandle) {
  // Steps(1) has no wait, so it is over before StartRoutine returns and there is nothing left for
  // a handle to name.
  EXPECT_FALSE(host.StartRoutine(Steps(1)));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
  object.SetActive(false);
  EXPECT_FALSE(host.StartRoutine(Steps(2)));
  Step();
  // "step 1" is missing: the refusal comes before the body runs at all, not after its first step.
  EXPECT_THAT(Log(), ElementsAre("Host:OnDisable", "frame 2"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("inactive"));
}

struct ShortWaitCase {
  const char* Name;
  // A plain function pointer accepts only lambdas without captures. That suits coroutines, since
  // captures live in the lambda object and not in the coroutine frame, and could be gone when the
  // routine resumes.
  Routine (*Make)();
};

class ShortWait : public Routines, public testing::WithParamInterface<ShortWaitCase> {};

TEST_P(ShortWait, BegunInUpdateLastsExactlyOneFrame) {
  bool started = false;
  host.On("Update", [&] {
    // Update runs again in each frame, so the flag keeps it to one routine. It takes its value
    // from the handle: a wait that ended at once would give an empty handle, and the next Update
    // would start another routine and log "before" again.
    if (!started) started = static_cast<bool>(host.StartRoutine(GetParam().Make()));
  });
  Step(3);
  // The routine starts in the Update of frame 2 and must go on in frame 3, neither later in frame
  // 2 nor as late as frame 4.
  EXPECT_THAT(Log(), ElementsAre("frame 2", "before", "frame 3", "after", "frame 4"));
}

INSTANTIATE_TEST_SUITE_P(Waits, ShortWait,
                         testing::Values(ShortWaitCase{"NextFrame",
                                                       []() -> Routine {
                                                         Note("before");
                                                         co_await WaitForNextFrame{};
                                                         Note("after");
                                                       }},
                                         ShortWaitCase{"ZeroSeconds",
                                                       []() -> Routine {
                                                         Note("before");
                                                         // No time has to pass, yet the routine still gives
                                                         // up the rest of its frame, just like
                                                         // WaitForNextFrame.
                                                         co_await WaitForSeconds(0.0f);
                                                         Note("after");
                                                       }},
                                         ShortWaitCase{"NegativeSeconds",
                                                       []() -> Routine {
                                                         Note("before");
                                                         // A negative time counts like zero: it neither skips
                                                         // the wait nor holds the routine for longer than a
                                                         // frame.
                                                         co_await WaitForSeconds(-1.0f);
                                                         Note("after");
                                                       }}),
                         CaseName());

struct ScaledWaitCase {
  const char* Name;
  float TimeScale;
  std::int64_t FinishFrame;  // frames of 1/60 s real time after the wait begins
};

class ScaledWait : public Routines, public testing::WithParamInterface<ScaledWaitCase> {};

TEST_P(ScaledWait, OneSecondLastsAsManyFramesAsTheTimeScaleSays) {
  SetTimeScale(GetParam().TimeScale);
  std::int64_t finishedInFrame = 0;
  (void)host.StartRoutine(FinishAfterSeconds(1.0f, &finishedInFrame));
  // The wait begins in frame 1. At half speed each frame adds 1/120 s of scaled time, so one
  // second takes 120 frames: after 119 steps the routine must still wait, and the next one, frame
  // 121, ends it. Checking both sides catches an error of one frame either way.
  Step(GetParam().FinishFrame - 1);
  EXPECT_EQ(finishedInFrame, 0);
  Step();
  EXPECT_EQ(finishedInFrame, 1 + GetParam().FinishFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWait,
                         testing::Values(ScaledWaitCase{"RealTime", 1.0f, 60},
                                         ScaledWaitCase{"HalfSpeed", 0.5f, 120},
                                         ScaledWaitCase{"DoubleSpeed", 2.0f, 30}),
                         CaseName());

TEST_F(Routines, TimeScaleZeroHoldsASecondsWait) {
  SetTimeScale(0.0f);
  std::int64_t finishedInFrame = 0;
  (void)host.StartRoutine(FinishAfterSeconds(0.5f, &finishedInFrame));
  // Frames 2 to 101 add no scaled time. The 30 frames after them add 30/60 = 0.5 s, which ends the
  // wait in frame 1 + 100 + 30 = 131.
  Step(100);
  EXPECT_EQ(finishedInFrame, 0);
  SetTimeScale(1.0f);
  Step(30);
  EXPECT_EQ(finishedInFrame, 131);
}

TEST_F(Routines, DeactivatingTheHostEndsItsRoutinesForGood) {
  (void)host.StartRoutine(Ticker());
  Step();
  object.SetActive(false);
  // Checked before another Step, since the routine must end within SetActive itself and not at the
  // next frame.
  EXPECT_EQ(Running(), 0u);
  Step();
  object.SetActive(true);
  Step(2);
  // Frames 4 and 5 hold no tick: activating the host again does not bring back or restart its
  // routines.
  EXPECT_THAT(Log(), ElementsAre("tick", "frame 2", "tick", "Host:OnDisable", "frame 3",
                                 "Host:OnEnable", "frame 4", "frame 5"));
}

TEST_F(Routines, DeactivatingAnAncestorEndsTheRoutinesBelow) {
  GameObject& parent = world.CreateObject("Parent");
  object.GetTransform().SetParent(&parent.GetTransform());
  (void)host.StartRoutine(Ticker());
  // The host's own active flag is not touched here; it goes inactive through its parent. No frame
  // passes before the parent is active again, so the routine has to end at the moment of
  // deactivation, not when a later frame looks at the state.
  parent.SetActive(false);
  parent.SetActive(true);
  Step();
  EXPECT_EQ(Running(), 0u);
  EXPECT_THAT(Log(), ElementsAre("tick", "Host:OnDisable", "Host:OnEnable", "frame 2"));
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
  (void)host.StartRoutine(Ticker());
  host.SetEnabled(false);
  Step(2);
  // OnDisable runs, yet the ticks go on. A routine depends on its object being active, not on its
  // component being enabled.
  EXPECT_THAT(Log(), ElementsAre("tick", "Host:OnDisable", "frame 2", "tick", "frame 3", "tick"));
}

TEST_F(Routines, DestroyingTheHostEndsItsRoutines) {
  GameObject& other = world.CreateObject("Other");
  Recorder& otherHost = AddRecorder(other, "Other");
  otherHost.LogFrameHooks = false;
  (void)host.StartRoutine(Ticker());
  (void)otherHost.StartRoutine(Ticker());
  // One host goes with its whole object and the other as a single component, and both ways must
  // end the routines.
  world.Destroy(object);
  world.Destroy(otherHost);
  Step(2);
  EXPECT_EQ(Running(), 0u);
  // Destruction waits for the end of the frame, so both routines tick once more in frame 2 before
  // the OnDisable and OnDestroy hooks run. Frame 3 has no ticks.
  EXPECT_THAT(Log(), ElementsAre("Other:Awake", "Other:OnEnable", "tick", "tick", "frame 2",
                                 "Other:Start", "tick", "tick", "Other:OnDisable",
                                 "Other:OnDestroy", "Host:OnDisable", "Host:OnDestroy", "frame 3"));
}

TEST_F(Routines, StopRoutineEndsOnlyThatRoutine) {
  const RoutineHandle stopped = host.StartRoutine(Ticker());
  (void)host.StartRoutine(Steps(3));
  Step();
  host.StopRoutine(stopped);
  host.StopRoutine(stopped);  // a second stop does nothing
  // An empty handle, such as a refused start returns, is accepted and stops nothing.
  host.StopRoutine({});
  Step(2);
  EXPECT_THAT(Log(), ElementsAre("tick", "step 1", "frame 2", "tick", "step 2", "frame 3", "step 3",
                                 "frame 4"));
}

TEST_F(Routines, AwaitedRoutineRunsInsideTheAwaitingOne) {
  (void)host.StartRoutine(Nested());
  Step(2);
  // Awaiting costs no frame of its own: the inner routine's first step runs within StartRoutine,
  // and when it finishes in frame 2 the outer one goes on in that same frame.
  EXPECT_THAT(Log(),
              ElementsAre("outer begins", "step 1", "frame 2", "step 2", "outer ends", "frame 3"));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, RoutineCanStopItself) {
  // Declared before the start because the routine keeps its address; the assignment below fills it
  // before the first Step reads it.
  RoutineHandle self;
  self = host.StartRoutine(StopsItself(&self, &host));
  Step(3);
  EXPECT_THAT(Log(), ElementsAre("first", "frame 2", "stopping", "frame 3", "frame 4"));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, ExceptionEndsTheRoutineIsReportedAndTheFrameGoesOn) {
  GameObject& watcherObject = world.CreateObject("Watcher");
  Recorder& watcher = AddRecorder(watcherObject, "Watcher");
  // This extra frame takes the watcher past its own start-up, so the frames checked below are 3
  // and 4.
  Step();
  HookLog().clear();
  (void)host.StartRoutine(FailsInside());
  (void)watcher.StartRoutine(Ticker());
  Step(2);
  // The failing routine throws in frame 3, and the watcher's tick and LateUpdate still follow in
  // that frame. The ticks also show that routines step after Update and before LateUpdate.
  EXPECT_THAT(Log(), ElementsAre("outer begins", "about to fail", "tick", "frame 3",
                                 "Watcher:Update", "tick", "Watcher:LateUpdate", "frame 4",
                                 "Watcher:Update", "tick", "Watcher:LateUpdate"));
  // The one left is the watcher's Ticker; the outer and the inner failing routine are both gone.
  EXPECT_EQ(Running(), 1u);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("the bridge collapsed"));
}

}  // namespace
}  // namespace klonkeroo::test
