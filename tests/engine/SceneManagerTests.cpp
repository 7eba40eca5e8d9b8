// Replacing the open level, keeping objects across loads, and background loads whose
// activation waits until the game allows it.

#include <gmock/gmock.h>

#include "platform/scenes/SceneManager.h"
#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;

// Tests start with Level1 open and frame 1 done, so their first own Step is frame 2.
class SceneLoading : public EngineTest {
 protected:
  void SetUp() override {
    const SceneLoadResult result = engine.Scenes().LoadNow("Level1");
    ASSERT_TRUE(result.Ok) << result.Error;
    for (GameObject* o : world.Objects()) {
      // Turns off the per-frame entries, so the lists below show mainly waking and destruction.
      // Tests that need Update and LateUpdate switch them on again for one recorder.
      for (Recorder* r : o->GetComponents<Recorder>()) r->LogFrameHooks = false;
    }
    Step();
    HookLog().clear();
  }
};

TEST_F(SceneLoading, LoadNowDestroysTheOpenLevelBeforeWakingTheNextOne) {
  GameObject& loose = world.CreateObject("Loose");  // made by code, in the open level
  AddRecorder(loose, "Loose").LogFrameHooks = false;
  // A Ref can be asked after the load whether its object still exists, where a plain pointer would
  // dangle.
  const Ref<GameObject> villager(world.Find("Villager"));
  // Removes the hooks that adding Loose has just logged.
  HookLog().clear();

  ASSERT_TRUE(engine.Scenes().LoadNow("Level2").Ok);
  EXPECT_FALSE(villager);
  EXPECT_EQ(world.Find("Loose"), nullptr);
  EXPECT_NE(world.Find("Castle"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level2");
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level2");
  // Each old object gets OnDisable and then OnDestroy, the one made by code included, and all of
  // that comes before Castle's Awake. A hook of the new level thus cannot meet the old one.
  EXPECT_THAT(Log(), ElementsAre("Keeper:OnDisable", "Keeper:OnDestroy", "Villager:OnDisable",
                                 "Villager:OnDestroy", "Loose:OnDisable", "Loose:OnDestroy",
                                 "Castle:Awake", "Castle:OnEnable"));
}

TEST_F(SceneLoading, ObjectKeptAcrossLoadsSurvivesAndKeepsRunning) {
  GameObject& keeper = *world.Find("Keeper");
  GameObject& child = world.CreateObject("Satchel", &keeper.GetTransform());
  // Keeping a root keeps its children too, as the scene of Satchel shows below, even though the
  // separate request for the child is refused.
  SceneManager::DontDestroyOnLoad(keeper);
  SceneManager::DontDestroyOnLoad(child);  // refused: not a root
  ASSERT_TRUE(engine.Scenes().LoadNow("Level2").Ok);
  keeper.GetComponent<Recorder>()->LogFrameHooks = true;
  Step();
  EXPECT_EQ(world.Find("Keeper"), &keeper);
  EXPECT_EQ(world.Find("Keeper/Satchel"), &child);
  EXPECT_EQ(keeper.GetScene(), &world.PersistentScene());
  EXPECT_EQ(child.GetScene(), &world.PersistentScene());
  // Keeper runs on without a second Awake or Start: it is the same living object, not one built
  // again.
  EXPECT_THAT(LogOf("Keeper"), ElementsAre("frame 2", "Keeper:Update", "Keeper:LateUpdate"));
  // The single error is the refusal for the child, and it names the child by its full path.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], testing::HasSubstr("Keeper/Satchel"));
}

TEST_F(SceneLoading, LoadRequestedDuringAFrameHappensAtItsEnd) {
  Recorder& villager = *world.Find("Villager")->GetComponent<Recorder>();
  // The call only asks for the load. The villager that made it would otherwise be destroyed in the
  // middle of its own Update.
  villager.On("Update", [] { SceneManager::LoadScene("Level2"); });
  villager.LogFrameHooks = true;
  Step();
  // LateUpdate still runs after the request, and the villager is destroyed only then, at the end
  // of frame 2. Castle wakes in that same frame.
  EXPECT_THAT(LogOf("Villager"), ElementsAre("frame 2", "Villager:Update", "Villager:LateUpdate",
                                             "Villager:OnDisable", "Villager:OnDestroy"));
  EXPECT_EQ(FrameOf("Castle:Awake"), 2);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level2");
}

struct SceneChangeCase {
  const char* Name;
  const char* Hook;  // the villager's hook that tries to change scenes at once
  bool Unloads;      // World::UnloadScene rather than SceneManager::LoadNow
  bool DuringALoad;  // the hook runs inside the end-of-frame load of Level2
  const char* LevelAfter;
};

class SceneChangeInAHook : public SceneLoading,
                           public testing::WithParamInterface<SceneChangeCase> {};

TEST_P(SceneChangeInAHook, IsRefusedNamingTheDeferredLoadAndTheCallerLivesOn) {
  const SceneChangeCase& c = GetParam();
  Recorder& villager = *world.Find("Villager")->GetComponent<Recorder>();
  villager.LogFrameHooks = true;
  bool called = false;
  std::string returned;
  std::string callerAfterwards;
  villager.On(c.Hook, [&] {
    // Only the first run of the hook tries the change, so exactly one error is expected even if
    // the hook runs again.
    if (called) return;
    called = true;
    if (c.Unloads) {
      world.UnloadScene(*world.ActiveScene());
    } else {
      returned = engine.Scenes().LoadNow("Calm").Error;
    }
    // Had the call gone through, this would read freed memory.
    callerAfterwards = villager.GetGameObject().Path();
  });
  // Three ways lead to the hook. With DuringALoad it runs while Level1 is torn down for Level2; a
  // plain OnDestroy case needs the villager destroyed, which happens at the end of the frame; the
  // other hooks run in the frame by themselves.
  if (c.DuringALoad) {
    SceneManager::LoadScene("Level2");
  } else if (std::string(c.Hook) == "OnDestroy") {
    world.Destroy(villager.GetGameObject());
  }
  Step();

  ASSERT_TRUE(called);
  // The path was read after the refused call, so the caller was still whole at that point.
  EXPECT_EQ(callerAfterwards, "Villager");
  EXPECT_EQ(FrameOf("Villager:LateUpdate"), 2);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], testing::StartsWith(c.Unloads ? "UnloadScene('Level1') refused"
                                                         : "LoadNow('Calm') refused"));
  EXPECT_THAT(Errors()[0], testing::HasSubstr("SceneManager::LoadScene"));
  // LoadNow returns its refusal as well as reporting it, and both texts must agree. UnloadScene's
  // case records no result to compare.
  if (!c.Unloads) {
    EXPECT_EQ(returned, Errors()[0]);
  }
  EXPECT_EQ(FrameOf("Calm:Awake"), -1);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), c.LevelAfter);
  // Looks for Keeper rather than Villager in Level1, because one case destroys the villager itself
  // while the level stays.
  EXPECT_NE(world.Find(std::string(c.LevelAfter) == "Level1" ? "Keeper" : "Castle"), nullptr);
}

// In the two cases run during a load, the level afterwards is Level2: the refusal stops the inner
// change and leaves the load in progress to finish.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneChangeInAHook,
    testing::Values(
        SceneChangeCase{"LoadNowInUpdate", "Update", false, false, "Level1"},
        SceneChangeCase{"UnloadSceneInUpdate", "Update", true, false, "Level1"},
        SceneChangeCase{"LoadNowInLateUpdate", "LateUpdate", false, false, "Level1"},
        SceneChangeCase{"LoadNowInTheFlushOfTheFrame", "OnDestroy", false, false, "Level1"},
        SceneChangeCase{"LoadNowWhileTheLevelIsReplaced", "OnDestroy", false, true, "Level2"},
        SceneChangeCase{"UnloadSceneWhileTheLevelIsReplaced", "OnDisable", true, true, "Level2"}),
    CaseName());

TEST_F(SceneLoading, BackgroundLoadHoldsActivationUntilAllowed) {
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Level2");
  // Set before the first Step, so no frame has a chance to activate the scene.
  load->AllowSceneActivation = false;
  Step(5);
  // Loading is long finished after five frames, but progress stays at 0.9 until activation, and
  // IsDone stays false. Code that waits for IsDone before it allows activation would wait for
  // ever.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level1");
  EXPECT_EQ(FrameOf("Castle:Awake"), -1);

  load->AllowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_TRUE(load->Error().empty());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level2");
  // Steps 2 to 6 were held, so the first frame after permission is 7 and the level changes in it.
  EXPECT_EQ(FrameOf("Castle:Awake"), 7);
  EXPECT_EQ(world.Find("Villager"), nullptr);
}

TEST_F(SceneLoading, AllowedBackgroundLoadActivatesInTheFrameAfterLoading) {
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Level2");
  // Frame 2 loads but does not yet activate; Castle wakes in frame 3 even though nothing held the
  // load back.
  Step();
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level1");
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(FrameOf("Castle:Awake"), 3);
}

TEST_F(SceneLoading, FailedBackgroundLoadReportsAndKeepsTheLevel) {
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("bad/UnknownTag");
  Step(2);
  // A failed load counts as done too, so code that waits for it does not hang; it has to look at
  // Error to tell the two outcomes apart.
  EXPECT_TRUE(load->IsDone());
  EXPECT_THAT(load->Error(), testing::HasSubstr("unknown tag \"Villain\""));
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level1");
  EXPECT_NE(world.Find("Villager"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace klonkeroo::test
