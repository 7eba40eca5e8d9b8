// Keys, coins and the finish zone: collected once by the bat or a thrown weapon, a key saved the
// moment it is struck, a coin that stops a knife, pickups that follow a moving fly point, and
// taps that aim a throw only on throwing levels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "props/DestroyableChest.h"
#include "props/Explosive.h"
#include "props/FinishZone.h"
#include "props/Glass.h"
#include "props/KeyObject.h"
#include "props/Money.h"
#include "tests/game/PropFixture.h"

namespace klonkeroo::test {
namespace {

// Strikes and taps props directly in a small test world, then steps frames to watch what follows.
// The fixture hangs two fly points on the player's hands and builds keys and coins with the
// children they use; the parameterised suites run the same steps on either kind. Tests step at
// least one frame after building a prop and before touching it. Results are read from the saved
// preferences for keys, from the level's controller for coins, and from the recorded sounds and
// log lines.
float Distance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class Pickups : public PropTest {
 protected:
  // Both points are children of the hands, so moving the rig carries them along. They stand two
  // units apart on x, so a pickup that flew to the wrong one could not pass for having arrived.
  Pickups() {
    keyPoint = &Make("KeyPoint", &rig.Hands->GetTransform()).GetTransform();
    keyPoint->SetPosition(Vector3{-1, 2, 0});
    moneyPoint = &Make("MoneyPoint", &rig.Hands->GetTransform()).GetTransform();
    moneyPoint->SetPosition(Vector3{1, 2, 0});
    rig.Hands->KeyFlyPoint = keyPoint;
    rig.Hands->MoneyFlyPoint = moneyPoint;
  }

  // The glint starts inactive, so a test that finds it active knows the key switched it on. The
  // private references are filled in before the first frame is stepped.
  KeyObject& MakeKey() {
    GameObject& object = Make("Key");
    object.GetTransform().SetPosition(Vector3{0, 1, 10});
    object.AddComponent<SphereCollider>().IsTrigger = true;
    Animator& animator = Make("KeyModel", &object.GetTransform()).AddComponent<Animator>();
    GameObject& glint = Make("Glint", &object.GetTransform());
    glint.SetActive(false);
    KeyObject& key = object.AddComponent<KeyObject>();
    Set(key, "_keyAnimator", Obj(&animator));
    Set(key, "_getKeyFX", Obj(&glint));
    return key;
  }

  Money& MakeCoin() {
    GameObject& object = Make("Coin");
    object.GetTransform().SetPosition(Vector3{0, 1, 10});
    object.AddComponent<SphereCollider>().IsTrigger = true;
    Animator& animator = Make("CoinModel", &object.GetTransform()).AddComponent<Animator>();
    GameObject& sparkle = Make("Sparkle", &object.GetTransform());
    sparkle.SetActive(false);
    Money& coin = object.AddComponent<Money>();
    Set(coin, "_coinAnimator", Obj(&animator));
    Set(coin, "_getMoneyFX", Obj(&sparkle));
    return coin;
  }

  Transform* keyPoint = nullptr;
  Transform* moneyPoint = nullptr;
};

TEST_F(Pickups, AKeyShowsItsGlintWhileItWaits) {
  KeyObject& key = MakeKey();
  Frames(1);
  EXPECT_TRUE(world.Find("Glint", true)->ActiveSelf());
  key.OnTriggerEnter(Striker("Bat"));
  // The glint is expected to be inactive by now, so the lookup has to reach inactive objects as
  // well, or the pointer would be null.
  EXPECT_FALSE(world.Find("Glint", true)->ActiveSelf());
  EXPECT_FALSE(key.GetComponentInChildren<Animator>()->Enabled());
}

TEST_F(Pickups, AKeyIsSavedTheMomentItIsStruckAndStaysCountedOnALostLevel) {
  Prefs::SetInt("Keys", 1);
  KeyObject& key = MakeKey();
  Frames(1);
  key.OnTriggerEnter(Striker("Bat"));
  // No frame is stepped between the blow and this check, so the save has to happen inside the
  // trigger call itself. The count goes from 1 to 2.
  EXPECT_EQ(Prefs::GetInt("Keys"), 2) << "on disk before the flight ends";
  rig.Hands->DefeatPlayer();
  ASSERT_FALSE(GetBool(*rig.Hands, "_isAlive"));
  Frames(60);
  EXPECT_EQ(Prefs::GetInt("Keys"), 2);
}

struct OnceCase {
  const char* Name;
  bool Key;
};

class CollectedOnce : public Pickups, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(CollectedOnce, TwoBlowsInOneStepCollectOnce) {
  const OnceCase& c = GetParam();
  Component& pickup =
      c.Key ? static_cast<Component&>(MakeKey()) : static_cast<Component&>(MakeCoin());
  Frames(1);
  // Empties the recorded sounds, so that the comparison below holds only what the blows caused.
  TakeSounds();
  pickup.OnTriggerEnter(Striker("Bat"));
  // The handler is called directly, without the physics step, so a disabled collider would not
  // hold back this second blow. The pickup itself has to ignore it.
  pickup.OnTriggerEnter(Striker("Knife"));
  EXPECT_EQ(c.Key ? Prefs::GetInt("Keys") : rig.Controller->MoneyOnLevel, 1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"money_1"});
  EXPECT_FALSE(pickup.GetComponent<Collider>()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Pickups, CollectedOnce,
                         ::testing::Values(OnceCase{"Key", true}, OnceCase{"Coin", false}),
                         [](const auto& tested) { return std::string(tested.param.Name); });

// Collected says whether the count reaches 1 for a striker with this tag, and StrikerGoesOn
// whether the striker's object is still active afterwards. A coin struck by a knife is the one row
// where it is not.
struct KnifeCase {
  const char* Name;
  bool Key;
  const char* Tag;
  bool Collected;
  bool StrikerGoesOn;
};

class WhatCollects : public Pickups, public ::testing::WithParamInterface<KnifeCase> {};

TEST_P(WhatCollects, TheBatOrAKnifeACoinStopsTheKnifeAKeyLetsItFlyOn) {
  const KnifeCase& c = GetParam();
  Component& pickup =
      c.Key ? static_cast<Component&>(MakeKey()) : static_cast<Component&>(MakeCoin());
  Frames(1);
  Collider& striker = Striker(c.Tag);
  pickup.OnTriggerEnter(striker);
  EXPECT_EQ((c.Key ? Prefs::GetInt("Keys") : rig.Controller->MoneyOnLevel) == 1, c.Collected);
  EXPECT_EQ(striker.GetGameObject().ActiveSelf(), c.StrikerGoesOn);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WhatCollects,
    ::testing::Values(KnifeCase{"CoinStopsAKnife", false, "Knife", true, false},
                      KnifeCase{"KeyLetsAKnifeOn", true, "Knife", true, true},
                      KnifeCase{"CoinLeavesTheBat", false, "Bat", true, true},
                      KnifeCase{"KeyByTheBat", true, "Bat", true, true},
                      KnifeCase{"CoinIgnoresABone", false, "EnemyBone", false, true},
                      KnifeCase{"KeyIgnoresABall", true, "PlayerBall", false, true}),
    [](const auto& tested) { return std::string(tested.param.Name); });

class FollowsFlyPoint : public Pickups, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(FollowsFlyPoint, AndEndsOnItWhileThePlayerMoves) {
  const OnceCase& c = GetParam();
  Component& pickup =
      c.Key ? static_cast<Component&>(MakeKey()) : static_cast<Component&>(MakeCoin());
  Transform& point = c.Key ? *keyPoint : *moneyPoint;
  Frames(1);
  pickup.OnTriggerEnter(Striker("Bat"));
  const Vector3 before = point.Position();
  // The rig rides on at 6 m/s while the pickup flies.
  const bool arrived = FramesUntil(
      [&] {
        // Arrival is tested before the rig moves on, so the pickup is compared with the place the
        // point had during the last frame. Moving first would leave it 0.1 behind even when it had
        // landed.
        if (Distance(pickup.GetTransform().Position(), point.Position()) < 1e-3f) return true;
        rig.Hands->GetTransform().SetPosition(rig.Hands->GetTransform().Position() +
                                              Vector3{0, 0, 0.1f});
        return false;
      },
      60);
  ASSERT_TRUE(arrived);
  // At 0.1 per frame the point needs more than 20 frames to get this far, so a pickup that flew to
  // the point's old place would miss it clearly.
  EXPECT_GT(Distance(point.Position(), before), 2.0f) << "the point moved on during the flight";
  EXPECT_TRUE(pickup.GetGameObject().ActiveSelf()) << "it vanishes 0.1 s after arriving";
  // A tenth of a second is 6 frames at 60 per second; 12 leaves some slack.
  EXPECT_TRUE(FramesUntil([&] { return !pickup.GetGameObject().ActiveSelf(); }, 12));
}

INSTANTIATE_TEST_SUITE_P(Pickups, FollowsFlyPoint,
                         ::testing::Values(OnceCase{"Key", true}, OnceCase{"Coin", false}),
                         [](const auto& tested) { return std::string(tested.param.Name); });

TEST_F(Pickups, ACoinLeavesItsSparkleWhereItWas) {
  Money& coin = MakeCoin();
  Frames(1);
  coin.OnTriggerEnter(Striker("Bat"));
  GameObject* sparkle = world.Find("Sparkle", true);
  EXPECT_TRUE(sparkle->ActiveSelf());
  // The sparkle is cut loose from the coin, so it stays at the coin's first position instead of
  // flying along to the money point.
  EXPECT_EQ(sparkle->GetTransform().Parent(), nullptr);
  EXPECT_EQ(sparkle->GetTransform().Position(), (Vector3{0, 1, 10}));
}

// --- Taps --------------------------------------------------------------------------------

enum class Target { Key, Coin, Barrel, Glass, Chest };

struct TapCase {
  const char* Name;
  Target Kind;
  const char* Line;
};

class Taps : public Pickups, public ::testing::WithParamInterface<TapCase> {
 protected:
  // Builds only what a tap needs, without colliders or animators. The chest is made after the
  // switch because it also needs a door, the lid that a throw at it aims for.
  Component& MakeTarget(Target kind) {
    switch (kind) {
      case Target::Key:
        return Make("Key").AddComponent<KeyObject>();
      case Target::Coin:
        return Make("Coin").AddComponent<Money>();
      case Target::Barrel:
        return Make("Barrel").AddComponent<Explosive>();
      case Target::Glass:
        return Make("Glass").AddComponent<Glass>();
      case Target::Chest:
        break;
    }
    GameObject& chest = Make("Chest");
    DestroyableChest& component = chest.AddComponent<DestroyableChest>();
    Set(component, "_chestDoor", Obj(&Make("Lid", &chest.GetTransform()).GetTransform()));
    return component;
  }
};

TEST_P(Taps, AimTheNextThrowOnAThrowingLevelOnly) {
  const TapCase& c = GetParam();
  Component& target = MakeTarget(c.Kind);
  // Moves the game clock off zero, so that a target time left at zero could not match the time of
  // the tap below.
  Frames(30);
  target.OnTap();
  EXPECT_FALSE(rig.Hands->LastKnifeTarget) << "a tap on a bat level does nothing";
  EXPECT_FALSE(Logged(c.Line));
  // The same target is tapped again with only this flag changed, so the difference in outcome
  // comes from the kind of level.
  rig.Controller->KnifeLevel = true;
  target.OnTap();
  EXPECT_TRUE(Logged(c.Line));
  EXPECT_FLOAT_EQ(rig.Hands->LastKnifeTargetTime, Time::GameTime());
  ASSERT_TRUE(rig.Hands->LastKnifeTarget);
  // The target is compared by object name: the lid for a chest, the tapped object itself for the
  // others.
  const std::string aim = c.Kind == Target::Chest ? "Lid" : target.GetGameObject().Name();
  EXPECT_EQ(rig.Hands->LastKnifeTarget.Get()->GetGameObject().Name(), aim)
      << "a chest is aimed at by its lid";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Taps,
    ::testing::Values(TapCase{"Key", Target::Key, "Посылаем мяч в ключ"},
                      TapCase{"Coin", Target::Coin, "Посылаем мяч в монету"},
                      TapCase{"Barrel", Target::Barrel, "Посылаем мяч в бочку или аналог"},
                      TapCase{"Glass", Target::Glass, "Посылаем мяч в стекло"},
                      TapCase{"Chest", Target::Chest, "Посылаем мяч в сундук"}),
    [](const auto& tested) { return std::string(tested.param.Name); });

struct SoundCase {
  const char* Name;
  bool Sound;
  std::vector<std::string> Heard;
};

class PropSounds : public Pickups, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(PropSounds, FollowTheSoundSetting) {
  const SoundCase& c = GetParam();
  // Set before the props are made and struck, so no sound can slip out under another setting.
  rig.Controller->Sound = c.Sound;
  Glass& pane = Make("Pane").AddComponent<Glass>();
  GameObject& chestObject = Make("Chest");
  DestroyableChest& chest = chestObject.AddComponent<DestroyableChest>();
  Set(chest, "_chestDoor", Obj(&Make("Lid", &chestObject.GetTransform()).GetTransform()));
  KeyObject& key = MakeKey();
  Money& coin = MakeCoin();
  Frames(1);
  TakeSounds();
  pane.OnTriggerEnter(Striker("Bat"));
  chest.OnTriggerEnter(Striker("Knife"));
  key.OnTriggerEnter(Striker("Bat"));
  coin.OnTriggerEnter(Striker("Bat"));
  // The sounds are compared as a list, so their order matters: glass, chest, key, coin. The key
  // and the coin share one sound, which is why it is expected twice.
  EXPECT_EQ(TakeSounds(), c.Heard);
}

INSTANTIATE_TEST_SUITE_P(
    Setting, PropSounds,
    ::testing::Values(SoundCase{"On", true, {"glass_break_1", "money_chest", "money_1", "money_1"}},
                      SoundCase{"Off", false, {}}),
    [](const auto& tested) { return std::string(tested.param.Name); });

TEST_F(PropTest, TheFinishZoneIsTheLevelsOwn) {
  FinishZone& zone = Make("Finish", nullptr, "Finish").AddComponent<FinishZone>();
  EXPECT_EQ(FinishZone::Instance.Get(), &zone);
  // The frame stepped after this lets the destruction take effect before the shared reference is
  // read again. It must then test as empty and not point at the old zone.
  world.Destroy(zone.GetGameObject());
  Frames(1);
  EXPECT_FALSE(FinishZone::Instance) << "a zone gone reads as none";
}

}  // namespace
}  // namespace klonkeroo::test
