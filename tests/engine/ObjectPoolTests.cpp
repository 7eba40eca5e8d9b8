// The object pool: copies of a template come out placed and active, go back after their
// lifetime of scaled game time, are reused, and vanish with their scene.

#include "platform/engine/ObjectPool.h"
#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

class Pooling : public EngineTest {
 protected:
  Pooling() : effect(world.CreateObject("Spark")) {
    effect.AddComponent<Health>().Points = 7;
    effect.SetActive(false);  // a template sitting in the scene, as pools usually hold them
  }
  ObjectPool& pool() { return engine.GetPool(); }
  GameObject& effect;
};

TEST_F(Pooling, SpawnsAPlacedActiveCopyWithTheTemplatesFields) {
  GameObject* copy = pool().Spawn(&effect, {1, 2, 3}, Quaternion::Euler(0, 90, 0), 0.5f);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &effect);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->GetTransform().Position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(copy->GetComponent<Health>()->Points, 7);
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(Pooling, ReturnsACopyAfterItsLifetimeOfScaledTimeAndReusesIt) {
  SetTimeScale(0.5f);
  GameObject* first = pool().Spawn(&effect, {}, Quaternion::Identity(), 0.5f);
  Step(59);  // 59 frames at half speed: 0.49 s of game time
  EXPECT_TRUE(first->ActiveSelf());
  Step(2);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(pool().IdleCount(effect), 1u);

  GameObject* second = pool().Spawn(&effect, {0, 5, 0}, Quaternion::Identity(), 1.0f);
  EXPECT_EQ(second, first);  // the idle copy comes back instead of a new one
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(second->GetTransform().Position(), (Vector3{0, 5, 0}));
  EXPECT_EQ(pool().IdleCount(effect), 0u);
}

TEST_F(Pooling, KeepsSeveralCopiesOutAtOnce) {
  GameObject* a = pool().Spawn(&effect, {}, Quaternion::Identity(), 1.0f);
  GameObject* b = pool().Spawn(&effect, {}, Quaternion::Identity(), 1.0f);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(Pooling, ForgetsCopiesDestroyedWithTheirSceneAndMissingTemplates) {
  GameObject* copy = pool().Spawn(&effect, {}, Quaternion::Identity(), 10.0f);
  world.Destroy(*copy);
  Step(1);
  GameObject* fresh = pool().Spawn(&effect, {}, Quaternion::Identity(), 1.0f);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->ActiveSelf());
  Step(70);  // its return finds a live copy; the destroyed one is not touched
  EXPECT_FALSE(fresh->ActiveSelf());

  world.Destroy(effect);
  Step(1);
  EXPECT_EQ(pool().Spawn(Ref<GameObject>(), {}, Quaternion::Identity(), 1.0f), nullptr);
}

}  // namespace
}  // namespace klonkeroo::test
