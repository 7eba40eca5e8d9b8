// Replacing the open level, keeping objects across loads, and background loads whose
// activation waits until the game allows it.

#include <gmock/gmock.h>

#include "platform/scenes/SceneManager.h"
#include "tests/core/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;

// Every test starts with Level1 open, one frame already run and an empty hook log, so its own
// first Step is frame 2.
class SceneLoading : public EngineTest {
 protected:
  void SetUp() override {
    const SceneLoadResult result = engine.Scenes().LoadNow("Level1");
    ASSERT_TRUE(result.Ok) << result.Error;
    // Silences the per-frame hooks so that logs show only waking and destruction; tests that need
    // Update lines switch them on again for one recorder.
    for (GameObject* o : world.Objects()) {
      for (Recorder* r : o->GetComponents<Recorder>()) r->LogFrameHooks = false;
    }
    Step();
    HookLog().clear();
  }
};

// The exact log order is the point: the old level is fully torn down, the object made by code
// last, before anything in the next level wakes.
TEST_F(SceneLoading, LoadNowDestroysTheOpenLevelBeforeWakingTheNextOne) {
  GameObject& loose = world.CreateObject("Loose");  // made by code, in the open level
  AddRecorder(loose, "Loose").LogFrameHooks = false;
  // The Ref turns false once its object is destroyed, where a plain pointer could not be tested.
  const Ref<GameObject> villager(world.Find("Villager"));
  HookLog().clear();

  ASSERT_TRUE(engine.Scenes().LoadNow("Level2").Ok);
  EXPECT_FALSE(villager);
  EXPECT_EQ(world.Find("Loose"), nullptr);
  EXPECT_NE(world.Find("Castle"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level2");
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level2");
  EXPECT_THAT(Log(), ElementsAre("Keeper:OnDisable", "Keeper:OnDestroy", "Villager:OnDisable",
                                 "Villager:OnDestroy", "Loose:OnDisable", "Loose:OnDestroy",
                                 "Castle:Awake", "Castle:OnEnable"));
}

// A kept root takes its children with it into the persistent scene. The refused call on the child
// logs the single error expected at the end, yet the child survives through its parent.
TEST_F(SceneLoading, ObjectKeptAcrossLoadsSurvivesAndKeepsRunning) {
  GameObject& keeper = *world.Find("Keeper");
  GameObject& child = world.CreateObject("Satchel", &keeper.GetTransform());
  SceneManager::DontDestroyOnLoad(keeper);
  SceneManager::DontDestroyOnLoad(child);  // refused: not a root
  ASSERT_TRUE(engine.Scenes().LoadNow("Level2").Ok);
  keeper.GetComponent<Recorder>()->LogFrameHooks = true;
  Step();
  EXPECT_EQ(world.Find("Keeper"), &keeper);
  EXPECT_EQ(world.Find("Keeper/Satchel"), &child);
  EXPECT_EQ(keeper.GetScene(), &world.PersistentScene());
  EXPECT_EQ(child.GetScene(), &world.PersistentScene());
  EXPECT_THAT(LogOf("Keeper"), ElementsAre("frame 2", "Keeper:Update", "Keeper:LateUpdate"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], testing::HasSubstr("Keeper/Satchel"));
}

// The request comes in Update, but the villager still gets its LateUpdate before it is disabled.
// The new level wakes within the same frame 2.
TEST_F(SceneLoading, LoadRequestedDuringAFrameHappensAtItsEnd) {
  Recorder& villager = *world.Find("Villager")->GetComponent<Recorder>();
  villager.On("Update", [] { SceneManager::LoadScene("Level2"); });
  villager.LogFrameHooks = true;
  Step();
  EXPECT_THAT(LogOf("Villager"), ElementsAre("frame 2", "Villager:Update", "Villager:LateUpdate",
                                             "Villager:OnDisable", "Villager:OnDestroy"));
  EXPECT_EQ(FrameOf("Castle:Awake"), 2);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level2");
}

// While activation is held, progress stays at 0.9 and the old level remains open, however many
// frames pass.
TEST_F(SceneLoading, BackgroundLoadHoldsActivationUntilAllowed) {
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Level2");
  load->AllowSceneActivation = false;
  Step(5);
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
  // Frame 1 ran in SetUp and frames 2 to 6 in Step(5), so the first frame after permission is 7.
  EXPECT_EQ(FrameOf("Castle:Awake"), 7);
  EXPECT_EQ(world.Find("Villager"), nullptr);
}

// Even with activation allowed from the start, loading takes frame 2 and the switch comes in frame
// 3.
TEST_F(SceneLoading, AllowedBackgroundLoadActivatesInTheFrameAfterLoading) {
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Level2");
  Step();
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level1");
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(FrameOf("Castle:Awake"), 3);
}

// A failed load still counts as done, so callers have to look at Error() to tell it from success.
// The open level is left untouched, and the failure is logged once.
TEST_F(SceneLoading, FailedBackgroundLoadReportsAndKeepsTheLevel) {
  const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("bad/UnknownTag");
  Step(2);
  EXPECT_TRUE(load->IsDone());
  EXPECT_THAT(load->Error(), testing::HasSubstr("unknown tag \"Villain\""));
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level1");
  EXPECT_NE(world.Find("Villager"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace klonkeroo::test
