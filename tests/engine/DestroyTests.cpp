// Destruction waits for the end of the frame, takes the descendants along, and every Ref to
// what was destroyed reads as null afterwards, even once its memory is reused.

#include <gmock/gmock.h>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;

// Asks the world to destroy objects and components, steps the engine, and compares the hook log
// and the `Ref`s before and after. `Destroy` only marks its target: until the frame ends, refs to
// it still hold and its hooks still run, and then OnDisable and OnDestroy follow. Tests that
// expect something to be gone therefore call `Step` first. Most clear the log after their setup,
// so that the exact sequences they list begin where the destruction does.
class Destruction : public EngineTest {};

// The killer is created first and so updates first. The victim's Update and LateUpdate in frame 2
// thus come after `Destroy` was called, which is what shows that it keeps running.
TEST_F(Destruction, DestroyedObjectKeepsRunningUntilTheEndOfTheFrame) {
  GameObject& first = world.CreateObject("First");
  GameObject& doomed = world.CreateObject("Doomed");
  Recorder& killer = AddRecorder(first, "Killer");
  Recorder& victim = AddRecorder(doomed, "Victim");
  const Ref<GameObject> doomedRef(doomed);
  const Ref<Recorder> victimRef(victim);
  Step();
  bool aliveInLateUpdate = false;
  killer.On("Update", [&] {
    // The action runs again in frame 3, when the ref is already null, so it must be checked before
    // it is followed.
    if (doomedRef) world.Destroy(*doomedRef);
  });
  killer.On("LateUpdate", [&] {
    // Looks only in frame 2, the frame of the destruction. Without this, frame 3 would overwrite
    // the answer with false.
    if (Time::FrameCount() == 2) aliveInLateUpdate = static_cast<bool>(doomedRef);
  });
  HookLog().clear();
  Step(2);
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
  EXPECT_THAT(Log(), ElementsAre("frame 2", "Killer:Update", "Victim:Update", "Killer:LateUpdate",
                                 "Victim:LateUpdate", "Victim:OnDisable", "Victim:OnDestroy",
                                 "frame 3", "Killer:Update", "Killer:LateUpdate"));
}

// Only the parent is destroyed by name. Refs to an object, a component and a Transform below it
// are all watched, and the bystander shows that nothing outside the family goes.
TEST_F(Destruction, DestroyingParentDestroysDescendantsAndNullsEveryRef) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.GetTransform());
  GameObject& grandchild = world.CreateObject("Grandchild", &child.GetTransform());
  GameObject& bystander = world.CreateObject("Bystander");
  for (GameObject* o : {&parent, &child, &grandchild})
    AddRecorder(*o, o->Name()).LogFrameHooks = false;
  const Ref<GameObject> childRef(child);
  const Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
  const Ref<Transform> grandchildTransform(grandchild.GetTransform());
  const Ref<GameObject> bystanderRef(bystander);
  const std::size_t before = world.ObjectCount();
  HookLog().clear();

  world.Destroy(parent);
  EXPECT_TRUE(childRef);
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childRecorder);
  EXPECT_FALSE(grandchildTransform);
  EXPECT_TRUE(bystanderRef);
  // Parent, child and grandchild are gone, and the bystander still counts.
  EXPECT_EQ(world.ObjectCount(), before - 3);
  // No frame ran before the destruction, so the objects still get their Start in frame 1. The
  // teardown then goes through the whole family with OnDisable, parents first, before the first
  // OnDestroy, so no object is destroyed while a relative is still enabled.
  EXPECT_THAT(Log(), ElementsAre("frame 1", "Parent:Start", "Child:Start", "Grandchild:Start",
                                 "Parent:OnDisable", "Child:OnDisable", "Grandchild:OnDisable",
                                 "Parent:OnDestroy", "Child:OnDestroy", "Grandchild:OnDestroy"));
}

// Both components are of the same type, so the world has to remove the very one it was given and
// not the first match of its type.
TEST_F(Destruction, DestroyingOneComponentLeavesTheObjectAndItsOtherComponents) {
  GameObject& object = world.CreateObject("Object");
  Recorder& gone = AddRecorder(object, "Gone");
  gone.LogFrameHooks = false;
  Recorder& kept = AddRecorder(object, "Kept");
  kept.LogFrameHooks = false;
  const Ref<Recorder> goneRef(gone);
  Step();
  HookLog().clear();
  world.Destroy(gone);
  // Still two: the component stays in the object's list until the end of the frame.
  EXPECT_EQ(object.GetComponents<Recorder>().size(), 2u);
  Step();
  EXPECT_FALSE(goneRef);
  ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(object.GetComponent<Recorder>(), &kept);
  EXPECT_THAT(Log(), ElementsAre("frame 2", "Gone:OnDisable", "Gone:OnDestroy"));
}

// The second destruction is asked for while the first is being carried out at the end of the
// frame, so that work must go on until no requests are left. Otherwise Second would live on into
// frame 2.
TEST_F(Destruction, DestructionAskedForInOnDestroyHappensInTheSameFrame) {
  GameObject& first = world.CreateObject("First");
  GameObject& second = world.CreateObject("Second");
  AddRecorder(first, "First").On("OnDestroy", [&] { world.Destroy(second); });
  AddRecorder(second, "Second").LogFrameHooks = false;
  const Ref<GameObject> secondRef(second);
  world.Destroy(first);
  world.Destroy(first);  // asking twice changes nothing
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_THAT(LogOf("Second"), ElementsAre("Second:Awake", "Second:OnEnable", "frame 1",
                                           "Second:Start", "Second:OnDisable", "Second:OnDestroy"));
}

// An object can't be without its Transform, so the request is refused with one error and the
// object stays in the world.
TEST_F(Destruction, TransformCannotBeDestroyedOnItsOwn) {
  GameObject& object = world.CreateObject("Object");
  world.Destroy(object.GetTransform());
  Step();
  EXPECT_EQ(world.Find("Object"), &object);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], testing::HasSubstr("Transform"));
}

// Even numbers are destroyed and odd ones kept, 32 of each. The new objects have to come after the
// `Step`, since nothing is freed before the frame ends.
TEST_F(Destruction, RefsStayNullWhenNewObjectsReuseTheMemory) {
  std::vector<Ref<GameObject>> destroyed;
  std::vector<Ref<Health>> destroyedHealth;
  std::vector<Ref<GameObject>> kept;
  for (int i = 0; i < 64; ++i) {
    GameObject& o = world.CreateObject("Object" + std::to_string(i));
    Health& h = o.AddComponent<Health>();
    h.Points = i;
    if (i % 2 == 0) {
      destroyed.emplace_back(o);
      destroyedHealth.emplace_back(h);
      world.Destroy(o);
    } else {
      kept.emplace_back(o);
    }
  }
  Step();
  // Twice as many objects as were freed, with the same component, to make it likely that old
  // addresses are used again. A ref that compared only addresses would then come back to life.
  for (int i = 0; i < 64; ++i) world.CreateObject("New" + std::to_string(i)).AddComponent<Health>();
  Step();
  for (const auto& r : destroyed) EXPECT_FALSE(r);
  for (const auto& r : destroyedHealth) EXPECT_FALSE(r);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    ASSERT_TRUE(kept[i]);
    // The kept objects are the odd ones in order, so kept[0] is Object1 with 1 point and kept[31]
    // is Object63 with 63. A ref that had slipped to a neighbour would show the wrong points.
    EXPECT_EQ(kept[i]->GetComponent<Health>()->Points, static_cast<int>(2 * i + 1));
  }
}

}  // namespace
}  // namespace klonkeroo::test
