// Glass, crates, chests and soft props: what breaks a pane and what does not, the shards' speeds,
// one break and one sound a pane, chests that count once, and dents by the height of the blow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/Player.h"
#include "props/DestroyableBlendObject.h"
#include "props/DestroyableBox.h"
#include "props/DestroyableChest.h"
#include "props/Explosive.h"
#include "props/Glass.h"
#include "tests/game/PropFixture.h"

namespace klonkeroo::test {
namespace {

float Length(Vector3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A pane at (0, 1, 10) with all its parts bound: a solid collider, a whole model, six shards under
// one container and a guide. Tests strike it by calling its handlers directly, so no physics step
// decides whether a blow lands.
class Panes : public PropTest {
 protected:
  Panes() {
    GameObject& object = Make("Pane");
    object.GetTransform().SetPosition(Vector3{0, 1, 10});
    pane = &object.AddComponent<Glass>();
    solid = &object.AddComponent<BoxCollider>();
    Set(*pane, "_collider", Obj(solid));
    whole = &Make("Whole", &object.GetTransform());
    Set(*pane, "_wholeModel", Obj(whole));
    shards = Pieces(object.GetTransform(), "Shards", 6);
    // The shards share one parent, so the first one's parent serves as the container for all six.
    Set(*pane, "_cellsContainer", Obj(&shards.front()->GetTransform().Parent()->GetGameObject()));
    for (std::size_t i = 0; i < shards.size(); ++i) Set(*pane, "_cellsRb", Obj(shards[i]), i);
    guide = &Make("Guide", &object.GetTransform());
    Set(*pane, "_guide", Obj(guide));
  }

  // Counts only the breaking sound, so other sounds played in the same stretch do not disturb the
  // result. Tests take the sounds once before the blow to start from an empty list.
  std::size_t GlassSounds() {
    const std::vector<std::string> sounds = TakeSounds();
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), "glass_break_1"));
  }

  Glass* pane = nullptr;
  BoxCollider* solid = nullptr;
  GameObject* whole = nullptr;
  GameObject* guide = nullptr;
  std::vector<Rigidbody*> shards;
};

// The ways a blow can reach a pane: a collider entering, a collider hitting, or a call from other
// code with nothing but a position.
enum class How { Trigger, Collision, Signal };

// One row: the pane's two settings, how the blow comes, the striker's tag and whether the pane
// should break. A Signal row leaves the tag empty, as DestroySignal is given no collider.
struct BreakCase {
  const char* Name;
  bool BreaksByTrigger, BreaksByBone;
  How Way;
  const char* Tag;
  bool Breaks;
};

class WhatBreaksAPane : public Panes, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(WhatBreaksAPane, ByTagWayAndSettings) {
  const BreakCase& c = GetParam();
  // Both settings go in before the first frame, so the pane already has them when it first runs.
  Set(*pane, "_breaksByTrigger", c.BreaksByTrigger);
  Set(*pane, "_breaksByBone", c.BreaksByBone);
  Frames(1);
  TakeSounds();
  Collider& striker = Striker(c.Tag, Vector3{0, 1, 9.5f});
  switch (c.Way) {
    case How::Trigger:
      pane->OnTriggerEnter(striker);
      break;
    case How::Collision: {
      Collision collision;
      // Only the other side is filled in; there are no contact points, so the pane has to decide
      // from the striker alone.
      collision.Other = &striker;
      collision.OtherObject = &striker.GetGameObject();
      pane->OnCollisionEnter(collision);
      break;
    }
    case How::Signal:
      pane->DestroySignal(Vector3{0, 1, 9.5f});
      break;
  }
  // No frame passes between the blow and these checks: the break has to be complete when the
  // handler returns. Each check compares with the row's flag, so a pane that should hold is also
  // shown to keep its model, its collider and its silence.
  EXPECT_EQ(pane->IsBroken(), c.Breaks);
  EXPECT_EQ(!whole->ActiveSelf(), c.Breaks);
  EXPECT_EQ(!solid->Enabled(), c.Breaks);
  EXPECT_EQ(GlassSounds(), c.Breaks ? 1u : 0u);
  // The check works both ways: a ball that does not break the pane must still be active
  // afterwards.
  const bool ball = std::string(c.Tag) == "PlayerBall";
  if (ball) {
    EXPECT_EQ(!striker.GetGameObject().ActiveSelf(), c.Breaks)
        << "a ball that breaks the pane is spent";
  }
}

// The rows pair up around the two settings. A bone breaks a pane only with _breaksByBone on and
// _breaksByTrigger off. With _breaksByTrigger on, a ball must enter and not collide, while the bat
// breaks the pane either way. An untagged striker or one tagged "Death" breaks nothing. The first
// word of each row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, WhatBreaksAPane,
    ::testing::Values(
        BreakCase{"BatTrigger", false, true, How::Trigger, "Bat", true},
        BreakCase{"KnifeCollision", false, true, How::Collision, "Knife", true},
        BreakCase{"BoneTrigger", false, true, How::Trigger, "EnemyBone", true},
        BreakCase{"BoneCollision", false, true, How::Collision, "EnemyBone", true},
        BreakCase{"BoneWithoutBreaksByBone", false, false, How::Trigger, "EnemyBone", false},
        BreakCase{"BoneCollisionWithoutBreaksByBone", false, false, How::Collision, "EnemyBone",
                  false},
        BreakCase{"BallTrigger", false, true, How::Trigger, "PlayerBall", true},
        BreakCase{"BallCollision", false, true, How::Collision, "PlayerBall", true},
        BreakCase{"ByTriggerIgnoresABone", true, true, How::Trigger, "EnemyBone", false},
        BreakCase{"ByTriggerIgnoresABoneColliding", true, true, How::Collision, "EnemyBone", false},
        BreakCase{"ByTriggerIgnoresACollidingBall", true, true, How::Collision, "PlayerBall",
                  false},
        BreakCase{"ByTriggerBreaksByABallEntering", true, true, How::Trigger, "PlayerBall", true},
        BreakCase{"ByTriggerBreaksByTheBat", true, true, How::Trigger, "Bat", true},
        BreakCase{"ByTriggerBreaksByTheBatColliding", true, false, How::Collision, "Bat", true},
        BreakCase{"ByTriggerBreaksByTheKnife", true, true, How::Trigger, "Knife", true},
        BreakCase{"ByTriggerBreaksBySignal", true, false, How::Signal, "", true},
        BreakCase{"UntaggedTrigger", false, true, How::Trigger, "", false},
        BreakCase{"UntaggedCollision", false, true, How::Collision, "", false},
        BreakCase{"AnEnemyAttack", false, true, How::Trigger, "Death", false}),
    [](const auto& tested) { return std::string(tested.param.Name); });

// No frame runs between the bat and the barrel, so both blows reach the pane within the same frame
// and the single sound shows that the second one was turned away.
TEST_F(Panes, TheBatAndAnExplosionInOneFrameBreakItOnceWithOneSound) {
  Explosive& barrel = Make("Barrel").AddComponent<Explosive>();
  Set(barrel, "_glassList", Obj(pane));
  Frames(1);
  TakeSounds();
  pane->OnTriggerEnter(Striker("Bat", Vector3{0, 1, 9.5f}));
  barrel.Boom(true);
  const Vector3 first = shards[0]->Velocity;
  EXPECT_EQ(GlassSounds(), 1u);
  EXPECT_EQ(shards[0]->Velocity, first) << "the second blow throws nothing again";
}

TEST_F(Panes, AnExplosionThenTheBatBreaksItOnceWithOneSound) {
  Frames(1);
  TakeSounds();
  pane->DestroySignal(Vector3{0, 1, 9.5f});
  // Read between the blows. The later strikers stand at other places, so a second throw from
  // either of them would show up as a changed velocity.
  const Vector3 first = shards[0]->Velocity;
  pane->OnTriggerEnter(Striker("Bat", Vector3{2, 2, 9.5f}));
  Collision collision;
  Collider& bone = Striker("EnemyBone", Vector3{3, 1, 9.5f});
  collision.Other = &bone;
  collision.OtherObject = &bone.GetGameObject();
  pane->OnCollisionEnter(collision);
  EXPECT_EQ(GlassSounds(), 1u);
  EXPECT_EQ(shards[0]->Velocity, first);
  // A bone that meets a pane already broken is left as it was.
  EXPECT_TRUE(bone.GetGameObject().ActiveSelf());
}

struct ShardCase {
  const char* Name;
  Vector3 Offset;  // shard − source
  float Outward;   // speed away from the source
};

class ShardSpeed : public ::testing::TestWithParam<ShardCase> {};

// The rule is 22 / d² away from the source, plus 5 straight up. For the offset (0, 1.2, 1.6) the
// distance is 2, so the speed is 22 / 4 = 5.5 along (0, 0.6, 0.8): (0, 3.3, 4.4), and (0, 8.3,
// 4.4) with the lift.
TEST_P(ShardSpeed, FallsWithTheSquareOfTheDistancePlusFiveUp) {
  const ShardCase& c = GetParam();
  // Away from the origin, so a formula that used the shard's position instead of its offset would
  // fail.
  const Vector3 source{1, 2, 3};
  const Vector3 v = Glass::ShardVelocity(source + c.Offset, source);
  // The lift is taken off first; otherwise it would blur the length and the direction of the
  // outward part.
  const Vector3 outward = v - Vector3{0, 5, 0};
  EXPECT_NEAR(Length(outward), c.Outward, 1e-4f);
  // Needs an offset that is not zero, which is why the shard lying exactly at the source has a
  // test of its own.
  const Vector3 n = c.Offset * (1.0f / Length(c.Offset));
  EXPECT_NEAR(outward.x, n.x * c.Outward, 1e-4f);
  EXPECT_NEAR(outward.y, n.y * c.Outward, 1e-4f);
  EXPECT_NEAR(outward.z, n.z * c.Outward, 1e-4f);
}

// Half a metre gives 22 / 0.25 = 88. Without that lower limit on the distance, the row at 0.01 m
// would come out at 220000.
INSTANTIATE_TEST_SUITE_P(
    Distances, ShardSpeed,
    ::testing::Values(ShardCase{"OneMetreAside", {1, 0, 0}, 22.0f},
                      ShardCase{"OneMetreBehind", {0, 0, 1}, 22.0f},
                      ShardCase{"TwoMetresDiagonally", {0, 1.2f, 1.6f}, 5.5f},
                      ShardCase{"TwoMetresBelow", {0, -2, 0}, 5.5f},
                      ShardCase{"HalfAMetreIsTheNearestCounted", {0.5f, 0, 0}, 88.0f},
                      ShardCase{"NearerFliesAsIfHalfAMetre", {0.01f, 0, 0}, 88.0f}),
    [](const auto& tested) { return std::string(tested.param.Name); });

TEST(ShardAtTheSource, FliesStraightUpAtTheFastestSpeedNotAnInfiniteOne) {
  const Vector3 v = Glass::ShardVelocity(Vector3{1, 1, 1}, Vector3{1, 1, 1});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  // With no direction to fly in, the shard takes the fastest speed upwards: 88 and the lift of 5
  // make 93.
  EXPECT_EQ(v, (Vector3{0, 93, 0}));
}

TEST_F(Panes, ShardsFlyFromTheBlowAndVanishWhatRestedOnItFallsAndEnemiesRunAtThePlayer) {
  Rigidbody& vase = Make("Vase").AddComponent<Rigidbody>();
  vase.IsKinematic = true;
  Set(*pane, "_whatNeedToFallOnMe", Obj(&vase));
  Enemy& watcher = MakeEnemy("Watcher", {0, 0, 20});
  Set(*pane, "_whomIllActivateToAttack", Obj(&watcher));
  Frames(1);
  // Puts the blow one metre to the side of shard 0, so its whole outward speed of 22 lies along x
  // and y holds nothing but the lift.
  const Vector3 source = shards[0]->GetTransform().Position() - Vector3{1, 0, 0};
  pane->DestroySignal(source);
  EXPECT_NEAR(shards[0]->Velocity.x, 22.0f, 1e-3f) << "one metre from the blow";
  EXPECT_NEAR(shards[0]->Velocity.y, 5.0f, 1e-3f);
  EXPECT_FALSE(vase.IsKinematic);
  EXPECT_TRUE(GetBool(watcher, "_isGoToPlayer"));
  EXPECT_FALSE(guide->ActiveSelf());
  // Asks about the whole hierarchy, so the container has to be on as well. The wait below looks at
  // the shard's own flag, because it is the shard that must switch off.
  EXPECT_TRUE(shards[0]->GetGameObject().ActiveInHierarchy());
  // At sixty frames a second 2.4 s is 144 frames, so the limit of 200 leaves some room without
  // waiting forever.
  EXPECT_TRUE(FramesUntil([&] { return !shards[0]->GetGameObject().ActiveSelf(); }, 200))
      << "gone after 2.4 s";
}

TEST_F(Panes, TheBatEndsTheSlowDownItHeld) {
  // Asked for twice, so that one slow-down ended (1 left) can be told from a count that was reset
  // (0 left).
  rig.Hands->TryToEnableSlowDown(0.5f);
  rig.Hands->TryToEnableSlowDown(0.5f);
  Frames(1);
  pane->OnTriggerEnter(Striker("Bat", Vector3{0, 1, 9}));
  EXPECT_EQ(std::get<std::int32_t>(Get(*rig.Hands, "_currentSlowDownObjectCount")), 1);
}

// The counterpart of the bat's test: a pane broken by a signal takes nothing off the count, so
// both slow-downs remain.
TEST_F(Panes, ASignalLeavesTheSlowDownAlone) {
  rig.Hands->TryToEnableSlowDown(0.5f);
  rig.Hands->TryToEnableSlowDown(0.5f);
  Frames(1);
  pane->DestroySignal(Vector3{0, 1, 9});
  EXPECT_EQ(std::get<std::int32_t>(Get(*rig.Hands, "_currentSlowDownObjectCount")), 2);
}

// --- Crates ------------------------------------------------------------------------------

struct BoxCase {
  const char* Name;
  const char* Tag;
  bool Bursts;
};

class Crate : public PropTest, public ::testing::WithParamInterface<BoxCase> {};

// Each row strikes twice: first with its own tag, then with "Death".
TEST_P(Crate, BurstsOnlyWhenAnEnemyAttackRunsIntoIt) {
  const BoxCase& c = GetParam();
  GameObject& object = Make("Crate");
  DestroyableBox& box = object.AddComponent<DestroyableBox>();
  GameObject& whole = Make("Whole", &object.GetTransform());
  Set(box, "_wholeModel", Obj(&whole));
  const std::vector<Rigidbody*> boards = Pieces(object.GetTransform(), "Boards", 3);
  Set(box, "_cellsContainer", Obj(&boards.front()->GetTransform().Parent()->GetGameObject()));
  for (std::size_t i = 0; i < boards.size(); ++i) Set(box, "_cellsRb", Obj(boards[i]), i);
  Frames(1);
  TakeSounds();
  box.OnTriggerEnter(Striker(c.Tag));
  EXPECT_EQ(!box.IsAlive(), c.Bursts);
  EXPECT_EQ(!whole.ActiveSelf(), c.Bursts);
  EXPECT_EQ(boards[1]->Velocity, c.Bursts ? (Vector3{0, 23, 0}) : Vector3{})
      << "0.1 m up: × 30, and 20 up";
  EXPECT_TRUE(TakeSounds().empty()) << "a crate bursts silently";
  // For the rows that did not burst, this shows that the crate was able to burst all along and
  // only the tag held it back. For the "Death" row it is a second blow on a crate already burst,
  // which must stay that way.
  box.OnTriggerEnter(Striker("Death"));
  EXPECT_FALSE(box.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Tags, Crate,
                         ::testing::Values(BoxCase{"EnemyAttack", "Death", true},
                                           BoxCase{"Bat", "Bat", false},
                                           BoxCase{"Knife", "Knife", false},
                                           BoxCase{"Bone", "EnemyBone", false}),
                         [](const auto& tested) { return std::string(tested.param.Name); });

// --- Chests ------------------------------------------------------------------------------

class Chests : public PropTest {
 protected:
  // A closed chest ten metres ahead with a lid and three coins. The money point hangs under the
  // player at (1, 2, 0), well away from the chest, so the coins have a real distance to fly.
  Chests() {
    GameObject& object = Make("Chest");
    object.GetTransform().SetPosition(Vector3{0, 0, 10});
    chest = &object.AddComponent<DestroyableChest>();
    lid = &Make("Lid", &object.GetTransform()).GetTransform();
    Set(*chest, "_chestDoor", Obj(lid));
    for (int i = 0; i < 3; ++i) {
      Transform& coin = Make("Coin" + std::to_string(i), &object.GetTransform()).GetTransform();
      coins.push_back(&coin);
      Set(*chest, "_chestMoney", Obj(&coin), static_cast<std::size_t>(i));
    }
    moneyPoint = &Make("MoneyPoint", &rig.Hands->GetTransform()).GetTransform();
    moneyPoint->SetPosition(Vector3{1, 2, 0});
    rig.Hands->MoneyFlyPoint = moneyPoint;
  }
  DestroyableChest* chest = nullptr;
  Transform* lid = nullptr;
  Transform* moneyPoint = nullptr;
  std::vector<Transform*> coins;
};

// The sounds are taken only after both blows, so one "money_chest" covers the explosion and the
// knife together, as the unchanged count of 1 does for the money.
TEST_F(Chests, OpenedByAnExplosionThenHitByAKnifeCountsOnce) {
  Explosive& barrel = Make("Barrel").AddComponent<Explosive>();
  Set(barrel, "_whatChestToOpened", Obj(chest));
  Frames(1);
  TakeSounds();
  barrel.Boom(false);
  EXPECT_EQ(rig.Controller->OpenChestMoney, 1);
  chest->OnTriggerEnter(Striker("Knife"));
  EXPECT_EQ(rig.Controller->OpenChestMoney, 1);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "money_chest"), 1);
}

TEST_F(Chests, AKnifeOpensItTheBatDoesNot) {
  Frames(1);
  // The bat has to come first: after the knife the chest would be open and the bat's blow would
  // prove nothing.
  chest->OnTriggerEnter(Striker("Bat"));
  EXPECT_FALSE(chest->IsOpen());
  chest->OnTriggerEnter(Striker("Knife"));
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_EQ(rig.Controller->OpenChestMoney, 1);
}

TEST_F(Chests, TheLidSwingsOpenAndTheCoinsFlyToTheMoneyPointAndVanish) {
  GameObject& sphere = Make("Sphere", &chest->GetTransform());
  Set(*chest, "_slowDownSphere", Obj(&sphere));
  // Brings the count to one, so the zero expected after opening means that the chest ended it.
  rig.Hands->TryToEnableSlowDown(0.5f);
  Frames(1);
  chest->OpenChest();
  EXPECT_FALSE(sphere.ActiveSelf());
  EXPECT_EQ(std::get<std::int32_t>(Get(*rig.Hands, "_currentSlowDownObjectCount")), 0);
  // Stops the test if the coin never arrives, since the checks that follow are about the moment of
  // arrival.
  ASSERT_TRUE(FramesUntil(
      [&] { return Length(coins[0]->Position() - moneyPoint->Position()) < 1e-3f; }, 120));
  EXPECT_TRUE(coins[0]->GetGameObject().ActiveSelf()) << "there before it vanishes";
  // Measures the angle between the two rotations rather than comparing their parts, so half a
  // degree of remaining swing is allowed.
  EXPECT_LT(Quaternion::Angle(lid->LocalRotation(), Quaternion::Euler(-120.0f, 0.0f, 0.0f)), 0.5f)
      << "the lid swung back through 120 degrees";
  // The last coin is waited for separately, as the coins need not vanish in the same frame.
  EXPECT_TRUE(FramesUntil([&] { return !coins[2]->GetGameObject().ActiveSelf(); }, 120));
}

// --- Soft props --------------------------------------------------------------------------

struct DentCase {
  const char* Name;
  float Height;  // of the blow above the centre
  std::size_t Shape;
};

class Dent : public PropTest, public ::testing::WithParamInterface<DentCase> {};

// One contact is placed at a chosen height, and exactly one of the three shapes must be at full
// weight: 0 for a blow from above, 1 around the middle, 2 from below.
TEST_P(Dent, ByTheHeightOfTheBlowAndKnockedAwayAtFifty) {
  const DentCase& c = GetParam();
  GameObject& object = Make("Cushion");
  object.GetTransform().SetPosition(Vector3{0, 1, 10});
  DestroyableBlendObject& cushion = object.AddComponent<DestroyableBlendObject>();
  SkinnedMeshRenderer& mesh = object.AddComponent<SkinnedMeshRenderer>();
  Rigidbody& body = object.AddComponent<Rigidbody>();
  Transform& center = Make("Center", &object.GetTransform()).GetTransform();
  Set(cushion, "_skinnedMesh", Obj(&mesh));
  Set(cushion, "_rb", Obj(&body));
  Set(cushion, "_centerPoint", Obj(&center));
  Frames(1);
  Collider& bat = Striker("Bat");
  Collision collision;
  collision.Other = &bat;
  collision.OtherObject = &bat.GetGameObject();
  // Half a metre in front of the centre, so even a blow at centre height has a direction to knock
  // the cushion in.
  const Vector3 p{0, 1 + c.Height, 9.5f};
  collision.Contacts.push_back(ContactPoint{p, Vector3{0, 0, 1}});
  cushion.OnCollisionEnter(collision);
  for (std::size_t shape = 0; shape < 3; ++shape) {
    EXPECT_EQ(mesh.GetBlendShapeWeight(shape), shape == c.Shape ? 100.0f : 0.0f) << shape;
  }
  // The speed is 50 whatever the height; only the direction changes. For a blow 0.8 above, away is
  // (0, -0.8, 0.5) with length 0.943, so z gets 0.5 / 0.943 × 50, about 26.5.
  const Vector3 away = Vector3{0, 1, 10} - p;
  EXPECT_NEAR(Length(body.Velocity), 50.0f, 1e-3f);
  EXPECT_NEAR(body.Velocity.z, away.z / Length(away) * 50.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, Dent,
    ::testing::Values(DentCase{"AtTheCentreHeight", 0.0f, 1}, DentCase{"JustAbove", 0.49f, 1},
                      DentCase{"JustBelow", -0.49f, 1}, DentCase{"HalfAMetreAbove", 0.5f, 0},
                      DentCase{"Above", 0.8f, 0}, DentCase{"HalfAMetreBelow", -0.5f, 2},
                      DentCase{"Below", -0.8f, 2}),
    [](const auto& tested) { return std::string(tested.param.Name); });

// No centre point is bound and the collision has no contacts, so the tag has to be turned down
// before either is needed.
TEST_F(PropTest, ASoftPropIgnoresWhatIsNotTheBatOrAKnife) {
  GameObject& object = Make("Cushion");
  DestroyableBlendObject& cushion = object.AddComponent<DestroyableBlendObject>();
  SkinnedMeshRenderer& mesh = object.AddComponent<SkinnedMeshRenderer>();
  Rigidbody& body = object.AddComponent<Rigidbody>();
  Set(cushion, "_skinnedMesh", Obj(&mesh));
  Set(cushion, "_rb", Obj(&body));
  Collider& bone = Striker("EnemyBone", Vector3{0, 0, -1});
  Collision collision;
  collision.Other = &bone;
  collision.OtherObject = &bone.GetGameObject();
  cushion.OnCollisionEnter(collision);
  // Empty is stricter than all zeros: no weight was ever written.
  EXPECT_TRUE(mesh.BlendShapeWeights.empty());
  EXPECT_EQ(body.Velocity, Vector3{});
}

}  // namespace
}  // namespace klonkeroo::test
