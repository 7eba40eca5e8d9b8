// Copies of an object tree: every registered field comes along, references inside the tree
// follow the copy, references outside keep their target, and the copy wakes where it is put.

#include <gmock/gmock.h>

#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

// Builds three objects and checks what World::Instantiate makes of one of them. The constructor
// fills a Mover on the enemy with plain values, two references into its own subtree and two to the
// boss outside it, so a single copy shows both sides of the remapping. The tests then copy the
// enemy, or a prefab template from the scene loader, and compare the result with its source. Poses
// recorded in Awake and the hook log show when and where a copy woke.
class Instantiating : public EngineTest {
 protected:
  Instantiating()
      : boss(world.CreateObject("Boss")),
        enemy(world.CreateObject("Enemy")),
        eye(world.CreateObject("Eye", &enemy.GetTransform())) {
    bossMover = &boss.AddComponent<Mover>();
    Mover& m = enemy.AddComponent<Mover>();
    m.Speed = 3.0f;
    m.Label = "grunt";
    m.Kind = MoveKind::Fly;
    m.Waypoints = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    m.Hits = 5;
    // 4 differs from the 1 that a fresh Mover reports, so a level that was copied by mistake would
    // show.
    m.SetLevel(4);
    m.Target = &eye;                       // inside the copied tree
    m.Body = &eye.AddComponent<Health>();  // inside, a component
    m.Partner = bossMover;                 // outside
    m.Spawn = &boss;                       // outside
    eye.GetTransform().SetLocalPosition({0, 1, 0});
    eye.SetActive(false);
  }

  // The order of these members matters: they are initialised as declared, and the eye's
  // initialiser uses the enemy's transform.
  GameObject& boss;
  GameObject& enemy;
  GameObject& eye;
  Mover* bossMover = nullptr;
};

TEST_F(Instantiating, CopiesFieldsRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject& copy = world.Instantiate(enemy);
  ASSERT_NE(&copy, &enemy);
  ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
  GameObject& copyEye = copy.GetTransform().GetChild(0)->GetGameObject();
  const Mover& m = *copy.GetComponent<Mover>();
  EXPECT_NE(&m, enemy.GetComponent<Mover>());
  EXPECT_FLOAT_EQ(m.Speed, 3.0f);
  EXPECT_EQ(m.Label, "grunt");
  EXPECT_EQ(m.Kind, MoveKind::Fly);
  EXPECT_EQ(m.Waypoints.size(), 3u);
  EXPECT_EQ(m.Hits, 5);
  EXPECT_EQ(m.Level(), 1);  // a property is only reported, never copied
  EXPECT_EQ(m.Target.Get(), &copyEye);
  EXPECT_EQ(m.Body.Get(), copyEye.GetComponent<Health>());
  EXPECT_EQ(m.Partner.Get(), bossMover);
  EXPECT_EQ(m.Spawn.Get(), &boss);
  EXPECT_EQ(copyEye.Name(), "Eye");
  EXPECT_FALSE(copyEye.ActiveSelf());
  EXPECT_EQ(copyEye.GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
  // The original is untouched.
  EXPECT_EQ(enemy.GetComponent<Mover>()->Target.Get(), &eye);
}

TEST_F(Instantiating, AwakeSeesThePoseGivenToTheCopy) {
  enemy.AddComponent<Probe>();
  // The fixture left the eye off. A component on an inactive object does not wake, so its probe
  // would record no pose in the copy.
  eye.SetActive(true);
  eye.AddComponent<Probe>();
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  GameObject& copy = world.Instantiate(enemy, Vector3{7, 0, -2}, turn);
  const Probe& probe = *copy.GetComponent<Probe>();
  EXPECT_EQ(probe.AwakePosition, (Vector3{7, 0, -2}));
  EXPECT_LT(Quaternion::Angle(probe.AwakeRotation, turn), 1e-3f);
  const Probe& eyeProbe = *copy.GetTransform().GetChild(0)->GetGameObject().GetComponent<Probe>();
  // The eye sits on the axis of the turn, so its offset stays (0, 1, 0) and the expected position
  // is (7, 0, -2) + (0, 1, 0) = (7, 1, -2). The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(eyeProbe.AwakePosition.x, 7.0f, 1e-5f);
  EXPECT_NEAR(eyeProbe.AwakePosition.y, 1.0f, 1e-5f);
  EXPECT_NEAR(eyeProbe.AwakePosition.z, -2.0f, 1e-5f);
}

TEST_F(Instantiating, CopyUnderAParentKeepsLocalValuesUnlessAskedToKeepTheWorldPose) {
  enemy.GetTransform().SetPosition({1, 0, 0});
  boss.GetTransform().SetPosition({0, 0, 10});
  GameObject& local = world.Instantiate(enemy, &boss.GetTransform());
  GameObject& placed = world.Instantiate(enemy, &boss.GetTransform(), true);
  // The enemy's (1, 0, 0) is read as a local value under a parent at (0, 0, 10), which gives (1,
  // 0, 10). With the flag set, it stays the world position instead.
  EXPECT_EQ(local.GetTransform().Position(), (Vector3{1, 0, 10}));
  EXPECT_EQ(placed.GetTransform().Position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(local.GetTransform().Parent(), &boss.GetTransform());
}

TEST_F(Instantiating, CopyOfAPrefabTemplateWakesWhileTheTemplateSleeps) {
  std::string error;
  GameObject* crate = engine.Scenes().Loader().Template("Crate", &error);
  ASSERT_NE(crate, nullptr) << error;
  GameObject& copy = world.Instantiate(*crate);
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_EQ(copy.GetScene(), world.ActiveScene());
  EXPECT_EQ(copy.GetComponent<Health>()->Points, 5);
  EXPECT_FALSE(crate->ActiveInHierarchy());
  EXPECT_THAT(LogOf("Crate"), testing::ElementsAre("Crate:Awake", "Crate:OnEnable"));
  EXPECT_EQ(engine.Scenes().Loader().Template("Crate", &error), crate);  // loaded once
}

}  // namespace
}  // namespace klonkeroo::test
