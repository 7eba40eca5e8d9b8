// The props as the game's own prefabs build them, in the yard scene, with the physics engine
// delivering the blows: a ball on the bat's layer into a barrel, a body part flown into a pane,
// a thrown knife into a chest. What the layers let meet is what sets props off.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/objects/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/TypeRegistry.h"
#include "props/DestroyableChest.h"
#include "props/Explosive.h"
#include "props/Glass.h"
#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// Loads the yard with working physics for each test. No frame runs during construction, so a test
// can still withhold a projectile before it moves. Member order matters: the world reference is
// taken from the engine, and the physics, declared last, is destroyed before the engine it was
// installed into.
class Yard : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  Yard() : engine(std::filesystem::path(GAME_ASSETS)), world(engine.GetWorld()) {
    RegisterGameTypes();
    physics = PhysicsWorld::Install(engine);
    // The layer rules come from the project settings, so these are loaded before ProjectTags is
    // read. The scene is loaded last, with the rules already in place for its first frame.
    const SceneLoadResult settings = engine.Scenes().Loader().LoadProjectSettings();
    EXPECT_TRUE(settings.Ok) << settings.Error;
    // The project's layer table, as a game session sets it up.
    const Tags& project = world.ProjectTags();
    for (const auto& [a, b] : project.IgnoredCollisions())
      physics->IgnoreLayerCollision(a, b, true);
    for (const auto& [a, b] : project.KinematicContacts())
      physics->ReportKinematicContacts(a, b, true);
    physics->SetKillHeight(project.KillHeight());
    const SceneLoadResult loaded = engine.Scenes().LoadNow("PropsTest");
    EXPECT_TRUE(loaded.Ok) << loaded.Error;
  }

  // Finds objects that are switched off too. The EXPECT reports a missing object and the throw
  // then ends the test, because a reference cannot stand for nothing and gtest's ASSERT macros do
  // not compile in a function that returns a value.
  template <class T>
  T& Find(const std::string& path) {
    GameObject* object = world.Find(path, true);
    EXPECT_NE(object, nullptr) << path;
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) throw std::runtime_error(path + " has no such component");
    return *component;
  }

  // The condition is tested before each frame and once more after the last, so one that already
  // holds costs no frame. At kDt, 120 frames make 2 seconds, and a condition that just returns
  // false lets the whole limit pass.
  template <class F>
  bool FramesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Frame(kDt);
    }
    return done();
  }

  // The yard without the thing thrown at `path`: it is switched off before it moves.
  void Withhold(const std::string& path) { world.Find(path, true)->SetActive(false); }

  Engine engine;
  World& world;
  std::unique_ptr<PhysicsWorld> physics;
};

// Reads _isFlying through the type's field table. An absent field reads as false, so after a
// renaming the caller would be left with the IsAlive half of its condition and no error.
bool GetBool(const Explosive& barrel) {
  const FieldInfo* flying = barrel.Type()->FindField("_isFlying");
  return flying != nullptr && std::get<bool>(flying->Get(barrel, 0));
}

float Speed(const Rigidbody& body) {
  const Vector3 v = body.Velocity;
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST_F(Yard, ABallOnTheBatsLayerSendsTheBarrelFlyingAndItsChainGoesOff) {
  Explosive& barrel = Find<Explosive>("Barrel");
  Explosive& second = Find<Explosive>("Second Barrel");
  // Either outcome ends the wait, so the check after it can tell a barrel that took off from one
  // that blew up on the spot.
  ASSERT_TRUE(FramesUntil(
      [&] { return !barrel.IsAlive() || barrel.GetTransform().Position().y > 0.5f; }, 120))
      << "the ball reaches the barrel's trigger";
  EXPECT_TRUE(barrel.IsAlive()) << "it flies first";
  ASSERT_TRUE(FramesUntil([&] { return !barrel.IsAlive(); }, 240));
  EXPECT_FALSE(second.IsAlive()) << "the barrel its explosion lists goes off with it";
  const Vector3 at = barrel.GetTransform().Position();
  EXPECT_NEAR(at.x, -2.2f, 0.3f) << "it exploded at its target";
  EXPECT_NEAR(at.z, 7.0f, 0.3f);
  GameObject* staves = world.Find("Barrel/Staves", true);
  ASSERT_NE(staves, nullptr);
  EXPECT_TRUE(staves->ActiveSelf());
  // The count is exact: a piece without a body, or no faster than 5, drops out of it, so a change
  // to the number of pieces in the prefab needs a new number here.
  int flying = 0;
  for (Transform* stave : staves->GetTransform().Children()) {
    if (Rigidbody* body = stave->GetGameObject().GetComponent<Rigidbody>();
        body != nullptr && Speed(*body) > 5.0f) {
      ++flying;
    }
  }
  EXPECT_EQ(flying, 12) << "every stave, the lid and the hoop fly off";
}

TEST_F(Yard, WithoutTheBallTheBarrelStandsStill) {
  Withhold("BatBall");
  Explosive& barrel = Find<Explosive>("Barrel");
  FramesUntil([] { return false; }, 90);
  EXPECT_TRUE(barrel.IsAlive());
  EXPECT_LT(barrel.GetTransform().Position().y, 0.01f);
}

TEST_F(Yard, ABodyPartFlownIntoThePaneShattersItIntoFlyingShards) {
  Glass& pane = Find<Glass>("Glass Pane");
  const FieldInfo* field = pane.Type()->FindField("_collider");
  ASSERT_NE(field, nullptr);
  auto* solid = dynamic_cast<Collider*>(std::get<Object*>(field->Get(pane, 0)));
  ASSERT_NE(solid, nullptr);
  EXPECT_FALSE(solid->IsTrigger)
      << "the pane's solid collider, on the object that hears its collisions";
  EXPECT_EQ(&solid->GetGameObject(), &pane.GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return pane.IsBroken(); }, 120));
  EXPECT_FALSE(solid->Enabled()) << "bodies pass through the empty frame";
  GameObject* shards = world.Find("Glass Pane/Shards", true);
  ASSERT_NE(shards, nullptr);
  EXPECT_TRUE(shards->ActiveSelf());
  EXPECT_FALSE(world.Find("Glass Pane/Whole", true)->ActiveSelf());
  // The wait ends as soon as the pane is broken, so one more frame gives the shards a step of
  // motion before their speeds are read.
  engine.Frame(kDt);
  int moving = 0;
  for (Transform* shard : shards->GetTransform().Children()) {
    if (Rigidbody* body = shard->GetGameObject().GetComponent<Rigidbody>();
        body != nullptr && Speed(*body) > 1.0f) {
      ++moving;
    }
  }
  EXPECT_EQ(moving, 48) << "every shard is a body of its own, sent off by the blow";
}

TEST_F(Yard, AThrownKnifeOpensTheChest) {
  DestroyableChest& chest = Find<DestroyableChest>("Chest");
  ASSERT_TRUE(FramesUntil([&] { return chest.IsOpen(); }, 120));
}

TEST_F(Yard, AKnifeThrownAtTheCushionsMiddleDentsItThereAndKnocksItAway) {
  GameObject& cushion = *world.Find("Cushion", true);
  const auto* look = cushion.GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_NE(look, nullptr);
  GameObject& knife = world.CreateObject("Thrown Knife");
  ASSERT_TRUE(knife.SetTag("Knife"));
  // The knife starts 1.5 away on the +x side at the height of the cushion's origin and, with
  // gravity off, keeps that height. At 6 a second it covers 0.1 a frame, so it needs at most about
  // 15 of the 60 frames allowed.
  knife.GetTransform().SetPosition(cushion.GetTransform().Position() + Vector3{1.5f, 0.0f, 0.0f});
  knife.AddComponent<SphereCollider>().Radius = 0.15f;
  Rigidbody& flight = knife.AddComponent<Rigidbody>();
  flight.UseGravity = false;
  flight.Velocity = Vector3{-6.0f, 0.0f, 0.0f};
  ASSERT_TRUE(FramesUntil([&] { return look->GetBlendShapeWeight(1) > 0.0f; }, 60));
  EXPECT_EQ(look->GetBlendShapeWeight(1), 100.0f) << "struck at the height of its centre";
  EXPECT_EQ(look->GetBlendShapeWeight(0), 0.0f);
  EXPECT_EQ(look->GetBlendShapeWeight(2), 0.0f);
  engine.Frame(kDt);
  // This bound is a world coordinate, not a distance moved, so it also depends on where the scene
  // puts the cushion.
  EXPECT_LT(cushion.GetTransform().Position().x, -0.3f) << "knocked away from the blow";
}

// The player's bat is a kinematic body on its own layer, moved with the hands: swung through a
// prop's trigger it must be heard there.
TEST_F(Yard, TheBatSwungThroughABarrelAPaneAndAKeyIsHeardByEach) {
  // The ball and the bone set off the barrel and the pane by themselves, and a hit from either
  // would pass for one from the bat.
  Withhold("BatBall");
  Withhold("FlownBone");
  Explosive& barrel = Find<Explosive>("Barrel");
  Glass& pane = Find<Glass>("Glass Pane");
  GameObject& key = *world.Find("Key", true);
  GameObject& bat = world.CreateObject("Swung Bat");
  ASSERT_TRUE(bat.SetTag("Bat"));
  bat.SetLayer(world.ProjectTags().NameToLayer("PlayerBat"));
  Rigidbody& body = bat.AddComponent<Rigidbody>();
  body.IsKinematic = true;
  body.UseGravity = false;
  bat.AddComponent<CapsuleCollider>();
  struct Target {
    Vector3 At;
    std::function<bool()> Heard;
  };
  // The points are worked out before the first swing, so a barrel that flies off does not carry
  // its target along. The barrel counts as struck when it is flying or has already exploded.
  const std::vector<Target> targets = {
      {barrel.GetTransform().Position() + Vector3{0, 0.5f, 0},
       [&] { return !barrel.IsAlive() || GetBool(barrel); }},
      {pane.GetTransform().Position() + Vector3{0, 1.0f, 0}, [&] { return pane.IsBroken(); }},
      {key.GetTransform().Position(),
       [&] { return !key.GetComponent<SphereCollider>()->Enabled(); }}};
  for (const Target& target : targets) {
    // From a metre and a half to the left, through the prop, a tenth of a metre a frame.
    int step = 0;
    // The condition also moves the bat, once before each frame. The offset runs from -1.5 at step
    // 0 through 0 at step 15 to 2.4 at step 39, the last one simulated, so an unstruck prop ends
    // up well behind the bat. The step count starts afresh for each target.
    const bool heard = FramesUntil(
        [&] {
          if (target.Heard()) return true;
          bat.GetTransform().SetPosition(target.At +
                                         Vector3{-1.5f + 0.1f * static_cast<float>(step++), 0, 0});
          return false;
        },
        40);
    EXPECT_TRUE(heard) << "at " << target.At.x << ", " << target.At.y << ", " << target.At.z;
  }
}

// The counterpart to the bone and knife tests: if 90 frames without either projectile changed the
// props, those tests would prove nothing about the blows.
TEST_F(Yard, NothingThrownLeavesThePaneAndTheChestWhole) {
  Withhold("FlownBone");
  Withhold("Knife");
  Glass& pane = Find<Glass>("Glass Pane");
  DestroyableChest& chest = Find<DestroyableChest>("Chest");
  FramesUntil([] { return false; }, 90);
  EXPECT_FALSE(pane.IsBroken());
  EXPECT_FALSE(chest.IsOpen());
}

// --- The win money ----------------------------------------------------------------------

TEST(ChestMoney, TheWinPaysTenForEachChestOpenedOnTheLevelCountedOnce) {
  GameRun run;
  LevelParts parts;
  parts.GameHud = true;
  parts.TrackLength = 200;
  parts.FinishAt = 250;
  // Both barrels list the same chest, so each explosion reaches it in turn. OtherChest is on
  // neither list and is left to the knife step.
  const json opensChest = {
      {"fields", {{"Explosive", {{"_whatChestToOpened", json::array({{{"ref", "Chest"}}})}}}}}};
  parts.Extra = {{{"id", "Chest"}, {"prefab", "Chest"}, {"position", {3, 0, 30}}},
                 {{"id", "OtherChest"},
                  {"name", "OtherChest"},
                  {"prefab", "Chest"},
                  {"position", {-3, 0, 30}}},
                 {{"id", "Barrel"},
                  {"prefab", "Barrel"},
                  {"position", {2, 0, 40}},
                  {"overrides", json::array({opensChest})}},
                 {{"id", "OtherBarrel"},
                  {"name", "OtherBarrel"},
                  {"prefab", "Barrel"},
                  {"position", {-2, 0, 40}},
                  {"overrides", json::array({opensChest})}}};
  // The chest opened by one explosion is then caught by a second one and hit by a knife; the
  // other chest is opened by a knife alone.
  parts.Steps = {"0.3 boom Barrel", "0.35 boom OtherBarrel", "0.4 touch Chest Knife",
                 "0.45 touch OtherChest Knife", "0.6 finish"};
  run.WriteScene("Props1", LevelScene(parts));
  run.WriteScene("Boot", BootScene({"Props1"}));
  run.Seed({{"Level", 1}});
  const RunReport r = run.Run({"--seconds", "2"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(r.Field("Chest", "DestroyableChest", "_isOpen"), true);
  EXPECT_EQ(r.Field("OtherChest", "DestroyableChest", "_isOpen"), true);
  // Chest is set off at 0.3, 0.35 and 0.4 but adds one, and OtherChest adds the other, which makes
  // the sum below 50 + 2 * 10 = 70.
  EXPECT_EQ(r.Field("Level", "GameController", "OpenChestMoney"), 2);
  EXPECT_EQ(r.Field("Hud", "GameUI", "_money"), 70) << "50 for the level and 10 a chest";
}

}  // namespace
}  // namespace klonkeroo::test
