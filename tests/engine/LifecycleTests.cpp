// The order in which components wake, start, run and go to sleep as objects are loaded,
// activated, deactivated and added mid-frame.

#include <gmock/gmock.h>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives recorders through creation, activation and frames, and compares the shared hook log with
// an exact sequence. Each frame leaves a "frame n" mark, so entries ahead of the first mark come
// from setup and those behind a mark from that frame or from calls made after it. Clearing
// LogFrameHooks silences Update and LateUpdate but not Start, which keeps a log down to the hooks
// in question. Clearing the log itself does not restart the frame count.
class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, SceneWakesEveryObjectBeforeAnyStartsAndRunsThemInCreationOrder) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Order").Ok);
  Step();
  // Awake and OnEnable come as a pair for each component, while Start, Update and LateUpdate each
  // go through A, B and C before the next begins. Off wakes without being enabled, so it has no
  // entry in the frame.
  EXPECT_THAT(Log(),
              ElementsAre("A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "C:Awake", "C:OnEnable",
                          "Off:Awake", "frame 1", "A:Start", "B:Start", "C:Start", "A:Update",
                          "B:Update", "C:Update", "A:LateUpdate", "B:LateUpdate", "C:LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentIsAwakeButEnablesAndStartsOnlyWhenEnabled) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Order").Ok);
  Recorder* off = nullptr;
  for (Recorder* r : world.Find("Q")->GetComponents<Recorder>()) {
    if (r->Name == "Off") off = r;
  }
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->Enabled());
  Step(2);
  off->SetEnabled(true);
  Step();
  // The filtered log keeps the frame marks. They show that SetEnabled calls OnEnable at once,
  // between frames 2 and 3, while Start waits for frame 3.
  EXPECT_THAT(LogOf("Off"), ElementsAre("Off:Awake", "frame 1", "frame 2", "Off:OnEnable",
                                        "frame 3", "Off:Start", "Off:Update", "Off:LateUpdate"));
}

TEST_F(Lifecycle, StartComesBeforeTheFirstFixedUpdate) {
  GameObject& object = world.CreateObject("Body");
  Recorder& body = AddRecorder(object, "Body");
  body.LogFrameHooks = false;
  body.LogFixedUpdate = true;
  engine.GetTime().Accumulator = engine.GetTime().FixedDeltaTime;  // a step is due in frame 1
  Step();
  EXPECT_THAT(Log(), ElementsAre("Body:Awake", "Body:OnEnable", "frame 1", "Body:Start",
                                 "Body:FixedUpdate"));
}

TEST_F(Lifecycle, InactiveParentKeepsChildrenAsleepUntilActivated) {
  GameObject& parent = world.CreateObject("Parent");
  // This has to come before the recorders are added; on active objects they would wake as soon as
  // they were added.
  parent.SetActive(false);
  GameObject& child = world.CreateObject("Child", &parent.GetTransform());
  GameObject& grandchild = world.CreateObject("Grandchild", &child.GetTransform());
  AddRecorder(child, "Child");
  AddRecorder(grandchild, "Grandchild");
  Step(2);
  EXPECT_THAT(Log(), ElementsAre("frame 1", "frame 2"));
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Deactivating the parent leaves the child's own flag alone. Only the state in the hierarchy
  // takes the ancestors into account.
  EXPECT_TRUE(child.ActiveSelf());

  HookLog().clear();
  parent.SetActive(true);
  Step();
  EXPECT_THAT(
      Log(), ElementsAre("Child:Awake", "Child:OnEnable", "Grandchild:Awake", "Grandchild:OnEnable",
                         "frame 3", "Child:Start", "Grandchild:Start", "Child:Update",
                         "Grandchild:Update", "Child:LateUpdate", "Grandchild:LateUpdate"));
}

TEST_F(Lifecycle,
       DeactivatingParentDisablesEnabledDescendantsAndReactivatingEnablesWithoutRestart) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.GetTransform());
  GameObject& grandchild = world.CreateObject("Grandchild", &child.GetTransform());
  AddRecorder(parent, "Parent").LogFrameHooks = false;
  AddRecorder(grandchild, "Grandchild").LogFrameHooks = false;
  Recorder& sleeping = AddRecorder(child, "Sleeping");
  sleeping.LogFrameHooks = false;
  // The component was enabled when added to an active object, so this call logs an OnDisable,
  // which the clear below removes. From here on, toggling the parent must pass it by.
  sleeping.SetEnabled(false);
  Step();
  HookLog().clear();

  parent.SetActive(false);
  EXPECT_THAT(Log(), ElementsAre("Parent:OnDisable", "Grandchild:OnDisable"));
  EXPECT_FALSE(grandchild.ActiveInHierarchy());

  HookLog().clear();
  parent.SetActive(true);
  Step();
  // Waking is not repeated: neither Awake nor Start appears for components that have already had
  // them.
  EXPECT_THAT(Log(), ElementsAre("Parent:OnEnable", "Grandchild:OnEnable", "frame 2"));
}

TEST_F(Lifecycle, StartRunsOnceAcrossDisableAndEnable) {
  GameObject& object = world.CreateObject("Object");
  Recorder& recorder = AddRecorder(object, "R");
  recorder.LogFrameHooks = false;
  Step();
  recorder.SetEnabled(false);
  Step();
  recorder.SetEnabled(true);
  // Off and on again with no frame between still gives an OnDisable and OnEnable pair at once, on
  // top of the OnEnable from the line before.
  object.SetActive(false);
  object.SetActive(true);
  Step(2);
  EXPECT_THAT(Log(),
              ElementsAre("R:Awake", "R:OnEnable", "frame 1", "R:Start", "R:OnDisable", "frame 2",
                          "R:OnEnable", "R:OnDisable", "R:OnEnable", "frame 3", "frame 4"));
}

TEST_F(Lifecycle, ComponentAddedInAnotherUpdateStartsInTheNextFrame) {
  GameObject& object = world.CreateObject("Object");
  Recorder& adder = AddRecorder(object, "Adder");
  adder.LogFrameHooks = false;
  Step();
  bool added = false;
  adder.LogFrameHooks = true;
  adder.On("Update", [&] {
    // The hook runs in every later Update too, and without this guard frame 3 would add a second
    // Late.
    if (added) return;
    added = true;
    AddRecorder(object, "Late");
  });
  HookLog().clear();
  Step(2);
  // Late wakes in the middle of frame 2's Update but gets neither Update nor LateUpdate in that
  // frame. In frame 3 its Start comes ahead of the Updates.
  EXPECT_THAT(Log(), ElementsAre("frame 2", "Adder:Update", "Late:Awake", "Late:OnEnable",
                                 "Adder:LateUpdate", "frame 3", "Late:Start", "Adder:Update",
                                 "Late:Update", "Adder:LateUpdate", "Late:LateUpdate"));
}

TEST_F(Lifecycle, OnDestroyOnlyForComponentsThatWokeUp) {
  GameObject& awake = world.CreateObject("Awake");
  AddRecorder(awake, "Woke").LogFrameHooks = false;
  GameObject& asleep = world.CreateObject("Asleep");
  asleep.SetActive(false);
  AddRecorder(asleep, "Slept").LogFrameHooks = false;
  // Destruction is put off until the frame: Woke still gets its Start in frame 1 before OnDisable
  // and OnDestroy. Slept never woke, so it leaves no entry at all.
  world.Destroy(awake);
  world.Destroy(asleep);
  Step();
  EXPECT_THAT(Log(), ElementsAre("Woke:Awake", "Woke:OnEnable", "frame 1", "Woke:Start",
                                 "Woke:OnDisable", "Woke:OnDestroy"));
}

TEST_F(Lifecycle, UnknownTagIsRefusedAndReported) {
  GameObject& object = world.CreateObject("Object");
  EXPECT_TRUE(object.SetTag("Enemy"));
  EXPECT_FALSE(object.SetTag("Villain"));
  // A refused tag leaves the earlier one in place.
  EXPECT_EQ(object.Tag(), "Enemy");
  ASSERT_THAT(Errors(), testing::SizeIs(1));
  EXPECT_THAT(Errors()[0], testing::HasSubstr("Villain"));
  EXPECT_THAT(Log(), IsEmpty());
}

}  // namespace
}  // namespace klonkeroo::test
