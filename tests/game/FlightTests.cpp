// Flights of struck bodies: which way the body goes for each swipe in single-target and
// multi-target mode, the ricochet leg, what arriving does, and the flight clock that carries
// over from one flight to the next.

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/FlyingSettings.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo::test {
namespace {

// One flyer whose pelvis is the body that flies, a point for every destination, and two victims.
// Single-target and multi-target data are both filled in, so a test changes modes by one flag.
class Flight : public ComponentTest {
 protected:
  Flight() {
    rig = MakeRig();
    GameObject& body = Make("Flyer");
    body.GetTransform().SetPosition(Vector3{0, 1, 10});
    enemy = &body.AddComponent<Enemy>();
    flight = &body.AddComponent<FlyingSettings>();
    bone = &Make("Pelvis", &body.GetTransform()).AddComponent<Rigidbody>();
    // The bone starts simulated, so a kinematic bone after a strike shows that the flight took it
    // over.
    bone->IsKinematic = false;
    Set(*flight, "_enemyController", Obj(enemy));
    Set(*flight, "_flyingRb", Obj(bone));
    // At 60 frames a second the direct flight takes 60 frames and the ricochet leg 30. The frame
    // counts in the tests below build on these two times.
    Set(*flight, "_targetFlyTime", 1.0f);
    Set(*flight, "_ricochetFlyTime", 0.5f);
    Point("Target", {2, 0, 20}, "_targetPoint");
    Point("RicochetLeft", {-6, 0, 12}, "_ricochetLeftPoint");
    Point("RicochetRight", {6, 0, 12}, "_ricochetRightPoint");
    Point("Forward", {0, 0, 25}, "_targetPointForward");
    Point("Left", {-8, 0, 15}, "_targetPointLeft");
    Point("Right", {8, 0, 15}, "_targetPointRight");
    for (int i = 0; i < 2; ++i) {
      Enemy& victim = Make("Victim" + std::to_string(i)).AddComponent<Enemy>();
      victims.push_back(&victim);
      // The same two victims go into the lists of both modes, so their deaths can be checked in
      // the same way whichever list the flight uses.
      Set(*flight, "_whomIllKill", Obj(&victim.GetGameObject()), static_cast<std::size_t>(i));
      Set(*flight, "_whomIllKillMultiTarget", Obj(&victim.GetGameObject()),
          static_cast<std::size_t>(i));
    }
  }

  void Point(const std::string& name, Vector3 at, const std::string& field) {
    Transform& point = Make(name).GetTransform();
    point.SetPosition(at);
    Set(*flight, field, Obj(&point));
  }

  // The player's swipe as the direction operations report it: h to the right, v upwards.
  void Swipe(float h, float v) { SetHands(rig, Vector3{0, 0, 8}, Vector3{h, v, 8}); }

  // Starts the objects (the target point is recorded at start-up), swipes and strikes.
  void Strike(float h, float v) {
    Frames(1);
    Swipe(h, v);
    flight->InititializeFlying(Vector3{});
  }

  Vector3 Target() { return GetVector(*flight, "_flyTargetPos"); }

  Rig rig;
  Enemy* enemy = nullptr;
  FlyingSettings* flight = nullptr;
  Rigidbody* bone = nullptr;
  std::vector<Enemy*> victims;
};

// Rico and To are read only when Flies is true; cases without a flight leave them at neutral
// values.
struct SwipeCase {
  const char* Name;
  float TargetX;  // 2: a target ahead (an upward swipe expected), 20: one to the side
  bool EasySwipe, MustFly;
  float H, V;
  bool Flies, Rico;
  Vector3 To;
};

class SingleTarget : public Flight, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SingleTarget, GoesWhereTheSwipeAndTheTargetSay) {
  const SwipeCase& c = GetParam();
  // The target must be moved before Strike, whose first frame records where it stands.
  world.Find("Target")->GetTransform().SetPosition(Vector3{c.TargetX, 0, 20});
  enemy->EasySwipe = c.EasySwipe;
  flight->MustFlyToDestination = c.MustFly;
  Strike(c.H, c.V);
  EXPECT_EQ(GetBool(*flight, "_isBodyFlying"), c.Flies);
  if (!c.Flies) return;
  EXPECT_EQ(GetBool(*flight, "_isRicoFlying"), c.Rico);
  EXPECT_EQ(Target(), c.To);
  EXPECT_TRUE(bone->IsKinematic) << "carried, not simulated";
}

// EasySwipe turns a swipe in the wrong direction into a ricochet; without it the body does not fly
// at all. The sign of H picks the ricochet point: -0.1 goes to x = -6 and 0.1 to x = 6. MustFly
// sends a downward swipe straight to the target instead.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SingleTarget,
    ::testing::Values(
        SwipeCase{
            "UpwardWhereVerticalIsExpected", 2, true, false, 0.1f, 0.5f, true, false, {2, 0, 20}},
        SwipeCase{"DownwardRicochetsByTheSideOfTheSwipe",
                  2,
                  true,
                  false,
                  0.1f,
                  -0.5f,
                  true,
                  true,
                  {6, 0, 12}},
        SwipeCase{
            "DownwardLeftRicochetsLeft", 2, true, false, -0.1f, -0.5f, true, true, {-6, 0, 12}},
        SwipeCase{
            "DownwardWithMustFlyGoesStraight", 2, true, true, 0.1f, -0.5f, true, false, {2, 0, 20}},
        SwipeCase{"SidewaysWhereVerticalIsExpectedRicochets",
                  2,
                  true,
                  false,
                  0.5f,
                  0.1f,
                  true,
                  true,
                  {6, 0, 12}},
        SwipeCase{
            "WrongWayWithoutEasySwipeDoesNotFly", 2, false, false, 0.5f, 0.1f, false, false, {}},
        SwipeCase{"SidewaysWhereSidewaysIsExpected",
                  20,
                  true,
                  false,
                  -0.5f,
                  0.1f,
                  true,
                  false,
                  {20, 0, 20}},
        SwipeCase{"EqualComponentsCountAsSideways",
                  20,
                  false,
                  false,
                  0.3f,
                  0.3f,
                  true,
                  false,
                  {20, 0, 20}},
        SwipeCase{"UpwardWhereSidewaysIsExpectedRicochets",
                  20,
                  true,
                  false,
                  0.1f,
                  0.5f,
                  true,
                  true,
                  {6, 0, 12}},
        SwipeCase{"UpwardWhereSidewaysIsExpectedWithoutEasySwipe",
                  20,
                  false,
                  false,
                  0.1f,
                  0.5f,
                  false,
                  false,
                  {}}),
    [](const ::testing::TestParamInfo<SwipeCase>& tested) {
      return std::string(tested.param.Name);
    });

// Flag names the registered field that must be set for the chosen direction. It is looked up only
// for cases that fly, so the others leave it empty.
struct MultiCase {
  const char* Name;
  float H, V;
  bool Flies;
  const char* Flag;
  Vector3 To;
};

class MultiTarget : public Flight, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(MultiTarget, GoesForwardLeftOrRightByTheSwipe) {
  const MultiCase& c = GetParam();
  Set(*flight, "_isMultiTargeted", true);
  enemy->EasySwipe = true;
  Strike(c.H, c.V);
  EXPECT_EQ(GetBool(*flight, "_isBodyFlying"), c.Flies);
  if (!c.Flies) return;
  EXPECT_TRUE(GetBool(*flight, c.Flag));
  EXPECT_EQ(Target(), c.To);
}

// The larger component decides, and the sign of H then picks the side. Left needs a negative H, so
// no movement at all falls to the right.
INSTANTIATE_TEST_SUITE_P(
    Swipes, MultiTarget,
    ::testing::Values(
        MultiCase{"UpIsForward", 0.1f, 0.5f, true, "_isFlyDestinationForward", {0, 0, 25}},
        MultiCase{"DownIsNoFlightEvenWithEasySwipe", 0.1f, -0.5f, false, "", {}},
        MultiCase{
            "LeftSwipeGoesToTheLeftPoint", -0.5f, 0.1f, true, "_isFlyDestinationLeft", {-8, 0, 15}},
        MultiCase{"RightSwipeGoesToTheRightPoint",
                  0.5f,
                  0.1f,
                  true,
                  "_isFlyDestinationRight",
                  {8, 0, 15}},
        MultiCase{"NoMovementGoesRight", 0.0f, 0.0f, true, "_isFlyDestinationRight", {8, 0, 15}}),
    [](const ::testing::TestParamInfo<MultiCase>& tested) {
      return std::string(tested.param.Name);
    });

TEST_F(Flight, ArrivingKillsTheListedEnemiesAndHandsTheBodyBackToPhysics) {
  Strike(0.0f, 0.5f);
  // 30 frames are half of the one-second flight. The 31 that follow make 61, one more than the
  // flight needs, so rounding in the summed frame times cannot leave it unfinished.
  Frames(30);
  EXPECT_TRUE(victims[0]->IsAlive) << "half way there";
  Frames(31);
  EXPECT_FALSE(GetBool(*flight, "_isBodyFlying"));
  EXPECT_FALSE(bone->IsKinematic);
  // The frame that runs out the time overshoots t = 1 a little, a touch below the end point.
  EXPECT_NEAR((bone->GetTransform().Position() - Vector3{2, 0, 20}).Magnitude(), 0.0, 0.3);
  for (Enemy* victim : victims) EXPECT_FALSE(victim->IsAlive);
}

TEST_F(Flight, CombinedValuesDoNothingInSingleTargetModeButApplyTheirPartsInMultiTarget) {
  using D = klonkeroo::FlyDestination;
  for (const D combined :
       {D::EnemiesGlass, D::EnemiesBomb, D::GlassBomb, D::EnemiesGlassBomb, D::EnemiesGlassFall}) {
    // All the destination settings outside multi-target mode get the same combined value, so the
    // result does not depend on which of them the flight reads.
    flight->FlyDestination = combined;
    flight->FlyDestination2 = combined;
    flight->FlyDestination3 = combined;
    Strike(0.0f, 0.5f);
    Frames(70);
    EXPECT_FALSE(GetBool(*flight, "_isBodyFlying"));
    for (Enemy* victim : victims) {
      EXPECT_TRUE(victim->IsAlive)
          << "single-target mode knows no combined value " << static_cast<int>(combined);
    }
  }

  // The victims are still alive from the loop above, so only this last flight can account for
  // their deaths. The upward swipe selects the forward point and with it FlyDestinationForward.
  Set(*flight, "_isMultiTargeted", true);
  flight->FlyDestinationForward = klonkeroo::FlyDestination::EnemiesGlassFall;
  Swipe(0.0f, 0.5f);
  flight->InititializeFlying(Vector3{});
  Frames(70);
  for (Enemy* victim : victims)
    EXPECT_FALSE(victim->IsAlive) << "the enemies part of the combined value";
}

TEST_F(Flight, ARicochetGoesOnToTheTargetUnlessItMustStopAtTheRicochetPoint) {
  Strike(0.5f, 0.1f);  // a sideways swipe where an upward one was expected: by the right point
  // The ricochet leg takes 30 frames, so after 31 the second leg has just begun: the target has
  // changed and the clock reads close to 0.
  Frames(31);
  EXPECT_FALSE(GetBool(*flight, "_isRicoFlying")) << "second leg";
  EXPECT_EQ(Target(), (Vector3{2, 0, 20}));
  EXPECT_LT(std::get<float>(Get(*flight, "_bodyFlyTimer")), 0.1f)
      << "the clock restarted for the leg";
  // The second leg lasts the full second of a direct flight, 60 frames, and not the half second of
  // the ricochet.
  Frames(62);
  for (Enemy* victim : victims) EXPECT_FALSE(victim->IsAlive);
}

TEST_F(Flight, WithMustFlyToDestinationARicochetEndsAtTheRicochetPoint) {
  // The flag does not prevent this ricochet, as it does for a downward swipe; it makes the
  // ricochet point the end of the flight. No second leg follows, so 31 frames are enough.
  flight->MustFlyToDestination = true;
  Strike(0.5f, 0.1f);
  ASSERT_TRUE(GetBool(*flight, "_isRicoFlying"));
  Frames(31);
  EXPECT_FALSE(GetBool(*flight, "_isBodyFlying"));
  EXPECT_NEAR((bone->GetTransform().Position() - Vector3{6, 0, 12}).Magnitude(), 0.0, 0.2);
  for (Enemy* victim : victims)
    EXPECT_FALSE(victim->IsAlive) << "the consequences apply at the ricochet point";
}

TEST_F(Flight, ASecondFlightStartsWithTheClockWhereTheFirstEndedAndEndsInItsFirstFrame) {
  Strike(0.0f, 0.5f);
  Frames(61);
  ASSERT_FALSE(GetBool(*flight, "_isBodyFlying"));
  const float clock = std::get<float>(Get(*flight, "_bodyFlyTimer"));
  // Arrival leaves the clock at its final value of at least 1. The next flight adds to it and is
  // past its one second at the first update.
  EXPECT_GE(clock, 1.0f);
  // The bone is put back at the start, so finding it near the target afterwards shows that the
  // second flight moved it there.
  bone->GetTransform().SetPosition(Vector3{0, 1, 10});
  Swipe(0.0f, 0.5f);
  flight->InititializeFlying(Vector3{});
  Frames(1);
  EXPECT_FALSE(GetBool(*flight, "_isBodyFlying")) << "arrived in its first frame";
  EXPECT_NEAR((bone->GetTransform().Position() - Vector3{2, 0, 20}).Magnitude(), 0.0, 0.5)
      << "at (or just below) its end point";
}

}  // namespace
}  // namespace klonkeroo::test
