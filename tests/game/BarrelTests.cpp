// Explosive barrels: what sets them off, where the swipe sends them, the legs of a flight, what
// an explosion harms, chains that end, and silence with sound off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/FlyingSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "props/DestroyableChest.h"
#include "props/Explosive.h"
#include "props/Glass.h"
#include "tests/game/PropFixture.h"

namespace klonkeroo::test {
namespace {

// Sets up barrels with all their parts and checks what hits, flights and explosions do to them and
// to the objects they list. A typical test builds a barrel, wires its victims into private fields
// by name, runs one frame, then calls Hit or Boom and steps frames until the flight or explosion
// is over. Hit first sets the swing of the shared rig's hands and then sends the trigger contact,
// because the swing decides the direction of flight. Results are read back from the barrel, its
// victims, the log and the sounds collected since the last TakeSounds.
class Barrels : public PropTest {
 protected:
  // A barrel at `at` whose target lies ahead at (0, 0, 30) and whose ricochet points lie at x = ±6.
  Explosive& MakeBarrel(const std::string& name, ExplosiveType type, Vector3 at = {3, 0, 10}) {
    // The barrel's name prefixes the names of its parts and points, so several barrels in one test
    // do not share object names.
    GameObject& object = Make(name, nullptr, "Explosive");
    object.GetTransform().SetPosition(at);
    // The trigger sphere sits on the barrel object itself and takes the contacts. The solid box
    // added below is a separate child collider, which can be switched off alone after a blow.
    object.AddComponent<SphereCollider>().IsTrigger = true;
    Explosive& barrel = object.AddComponent<Explosive>();
    barrel.BehaviourType = type;
    Set(barrel, "_barrelCollider",
        Obj(&Make(name + "Solid", &object.GetTransform()).AddComponent<BoxCollider>()));
    Set(barrel, "_targetFlyPoint", Obj(&Point(name + "Target", {0, 0, 30})));
    Set(barrel, "_ricochetLeftFlyPoint", Obj(&Point(name + "RicoLeft", {-6, 0, 12})));
    Set(barrel, "_ricochetRightFlyPoint", Obj(&Point(name + "RicoRight", {6, 0, 12})));
    GameObject& whole = Make(name + "Whole", &object.GetTransform());
    Set(barrel, "_wholeModel", Obj(&whole));
    // Pieces returns the bodies and not their container, so the container is found as the parent
    // of the first stave. The list must not be empty for front() to be valid.
    const std::vector<Rigidbody*> staves = Pieces(object.GetTransform(), name + "Staves", 3);
    Set(barrel, "_cellsContainer", Obj(&staves.front()->GetTransform().Parent()->GetGameObject()));
    for (std::size_t i = 0; i < staves.size(); ++i) Set(barrel, "_cellsRb", Obj(staves[i]), i);
    GameObject& fx = Make(name + "Fx", &object.GetTransform());
    Set(barrel, "_boomFx", Obj(&fx.AddComponent<ParticleSystem>()));
    GameObject& guide = Make(name + "Guide", &object.GetTransform());
    Set(barrel, "_guide", Obj(&guide));
    return barrel;
  }

  // Makes a bare object to mark a place. The returned transform belongs to that object, so a
  // caller can pass its address straight to a barrel field.
  Transform& Point(const std::string& name, Vector3 at) {
    Transform& point = Make(name).GetTransform();
    point.SetPosition(at);
    return point;
  }

  // Puts an enemy into the named list of the barrel. Every victim stands at (0, 0, 30), whichever
  // list it is in, so tests that spare some of them show that the list decides and not the
  // distance.
  Enemy& Victim(Explosive& barrel, const std::string& list, std::size_t index) {
    Enemy& enemy =
        MakeEnemy(barrel.GetGameObject().Name() + list + std::to_string(index), {0, 0, 30});
    Set(barrel, list, Obj(&enemy), index);
    return enemy;
  }

  // The swing the hands report: h to the right, v upwards.
  void Swipe(float h, float v) { SetHands(rig, Vector3{0, 0, 8}, Vector3{h, v, 8}); }

  // The swing must be set before the contact, as the barrel picks its course while it handles the
  // trigger. The defaults give a straight upward swipe, which a barrel near x = 0 answers with a
  // direct flight.
  void Hit(Explosive& barrel, const std::string& tag, float h = 0.0f, float v = 0.5f) {
    Swipe(h, v);
    barrel.OnTriggerEnter(Striker(tag));
  }

  bool Flying(Explosive& barrel) { return GetBool(barrel, "_isFlying"); }
  // Steps frames until the flight is over and returns false if it does not end within the frame
  // limit. A barrel that never took off also counts as landed, so callers check the effects of the
  // landing as well.
  bool Landed(Explosive& barrel) {
    return FramesUntil([&] { return !Flying(barrel); });
  }
};

// --- What sets a barrel off --------------------------------------------------------------

struct TagCase {
  const char* Name;
  ExplosiveType Type;
  const char* Tag;
  // Switches ArenaMode on before the barrel is made. It matters for the "Death" tag, which sets
  // off a FlyAndBoom barrel in the arena and not outside it.
  bool Arena;
  bool Reacts;
};

class HitTag : public Barrels, public ::testing::WithParamInterface<TagCase> {};

// A reaction takes one of two forms: an InstantBoom barrel is dead right after the contact, while
// a flying one is still alive but in the air. Either counts, so one check serves each behaviour
// type. The solid collider must agree with it, since a barrel that ignored the contact has to stay
// solid.
TEST_P(HitTag, OnlyTheBatAThrownWeaponOrAnArenaAttackSetsItOff) {
  const TagCase& c = GetParam();
  rig.Controller->ArenaMode = c.Arena;
  Frames(1);
  Explosive& barrel = MakeBarrel("Barrel", c.Type);
  Frames(1);
  Hit(barrel, c.Tag);
  const bool reacted = !barrel.IsAlive() || Flying(barrel);
  EXPECT_EQ(reacted, c.Reacts);
  const auto* solid = static_cast<Collider*>(std::get<Object*>(Get(barrel, "_barrelCollider")));
  EXPECT_EQ(solid->Enabled(), !c.Reacts) << "a blow taken puts the solid barrel out of the way";
}

// The same tag can give different results by type. "Bat" sets off InstantBoom and FlyAndBoom but
// not CatchAndBoom or None, and "Death" in the arena moves FlyAndBoom while InstantBoom ignores
// it.
INSTANTIATE_TEST_SUITE_P(
    Tags, HitTag,
    ::testing::Values(
        TagCase{"InstantByBat", ExplosiveType::InstantBoom, "Bat", false, true},
        TagCase{"InstantByKnife", ExplosiveType::InstantBoom, "Knife", false, true},
        TagCase{"InstantIgnoresAnArenaAttack", ExplosiveType::InstantBoom, "Death", true, false},
        TagCase{"InstantIgnoresABone", ExplosiveType::InstantBoom, "EnemyBone", false, false},
        TagCase{"FlyingByBat", ExplosiveType::FlyAndBoom, "Bat", false, true},
        TagCase{"FlyingByAnArenaAttack", ExplosiveType::FlyAndBoom, "Death", true, true},
        TagCase{"FlyingIgnoresAnAttackOutsideTheArena", ExplosiveType::FlyAndBoom, "Death", false,
                false},
        TagCase{"FlyingIgnoresAnUntaggedBody", ExplosiveType::FlyAndBoom, "", false, false},
        TagCase{"FlyingIgnoresAPlayerBall", ExplosiveType::FlyAndBoom, "PlayerBall", false, false},
        TagCase{"OnlyFlyByKnife", ExplosiveType::OnlyFly, "Knife", false, true},
        TagCase{"CatchIgnoresTheBat", ExplosiveType::CatchAndBoom, "Bat", false, false},
        TagCase{"CatchIgnoresAnArenaAttack", ExplosiveType::CatchAndBoom, "Death", true, false},
        TagCase{"NoneIgnoresTheBat", ExplosiveType::None, "Bat", false, false}),
    [](const auto& tested) { return std::string(tested.param.Name); });

// --- Where the swipe sends it ------------------------------------------------------------

struct SwipeCase {
  const char* Name;
  float BarrelX;  // its distance from x = 0 decides the swipe expected
  float H, V;
  // True when the swipe is not the one expected at this x, so the first leg leads to a ricochet
  // point and not to the target.
  bool Rico;
  Vector3 LandsAt;     // the end of the first leg
  const char* Branch;  // the line that names the swipe
};

class SingleTargetSwipe : public Barrels, public ::testing::WithParamInterface<SwipeCase> {};

// The barrel's x decides which swipe is expected, and the swipe given decides whether it flies
// straight. The test checks that choice in the private flag and in the log, then runs the first
// leg and checks where it ended.
TEST_P(SingleTargetSwipe, FliesStraightOnTheExpectedSwipeAndRicochetsOnTheOther) {
  const SwipeCase& c = GetParam();
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::FlyAndBoom, {c.BarrelX, 0, 10});
  Frames(1);
  Hit(barrel, "Bat", c.H, c.V);
  ASSERT_TRUE(Flying(barrel));
  EXPECT_EQ(GetBool(barrel, "_needToRichochet"), c.Rico);
  // The logged distance is 0 minus the barrel's x, printed with six decimals: a barrel at x = 3
  // logs "delta x -3.000000". The sign matters, as the line is compared as text.
  EXPECT_TRUE(Logged("delta x " + std::to_string(-c.BarrelX)))
      << "the first hit measures from x = 0";
  EXPECT_TRUE(Logged(c.Branch));
  // The limit of 8 is exclusive on the near side: x = -7.9 still expects a vertical swipe, and x =
  // 8 already expects a horizontal one.
  EXPECT_TRUE(Logged(std::abs(c.BarrelX) < 8 ? "Ожидаем преимущественно вертикальный свайп"
                                             : "Ожидаем преимущественно горизонтальный свайп"));
  // Run the first leg out; in easy mode a ricochet goes on to the target.
  FramesUntil([&] { return !Flying(barrel) || (c.Rico && !GetBool(barrel, "_needToRichochet")); });
  if (c.Rico) {
    EXPECT_TRUE(Flying(barrel)) << "easy mode flies on from the ricochet point";
  }
  // Read right after the wait, while a ricocheting barrel has barely left its ricochet point. More
  // frames in between would carry it towards the target and out of the 0.3 tolerance.
  const Vector3 at = barrel.GetTransform().Position();
  EXPECT_NEAR(at.x, c.LandsAt.x, 0.3f);
  EXPECT_NEAR(at.z, c.LandsAt.z, 0.3f);
}

// These two lines name the kind of swipe that was recognised, not whether it was the expected one.
// Far barrels log the second line on a straight flight, near ones on a ricochet.
constexpr const char* kVertical = "Свайп вертикальный, теперь проверяем по Х";
constexpr const char* kNotVertical = "Свайп не вертикальный, теперь проверяем по Х";

// A swipe is vertical only when v is larger than h in size, so the tie 0.3 and 0.3 is sideways. At
// x = 3 that is the unexpected swipe and the barrel ricochets; at x = 10 the tie -0.3 and -0.3 is
// the expected one and it flies straight. The sign of h picks the ricochet side: at x = 10, swipe
// (-0.1, 0.5) is vertical, so the barrel goes left to x = -6.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SingleTargetSwipe,
    ::testing::Values(
        SwipeCase{"NearUpwardFliesStraight", 3, 0.1f, 0.5f, false, {0, 0, 30}, kVertical},
        SwipeCase{"NearDownwardFliesStraight", -7.9f, 0.1f, -0.5f, false, {0, 0, 30}, kVertical},
        SwipeCase{"NearSidewaysRightRicochetsRight", 3, 0.5f, 0.1f, true, {6, 0, 12}, kNotVertical},
        SwipeCase{"NearSidewaysLeftRicochetsLeft", 3, -0.5f, 0.1f, true, {-6, 0, 12}, kNotVertical},
        SwipeCase{"NearTieIsSidewaysAndRicochets", 3, 0.3f, 0.3f, true, {6, 0, 12}, kNotVertical},
        SwipeCase{"FarSidewaysFliesStraight", 8, -0.5f, 0.1f, false, {0, 0, 30}, kNotVertical},
        SwipeCase{
            "FarOnTheLeftSidewaysFliesStraight", -12, 0.5f, 0.1f, false, {0, 0, 30}, kNotVertical},
        SwipeCase{
            "FarTieIsSidewaysAndFliesStraight", 10, -0.3f, -0.3f, false, {0, 0, 30}, kNotVertical},
        SwipeCase{
            "FarUpwardRicochetsBySideOfSwipe", 10, -0.1f, 0.5f, true, {-6, 0, 12}, kVertical}),
    [](const auto& tested) { return std::string(tested.param.Name); });

TEST_F(Barrels, AFlightTakesItsTimeInScaledTimeAndArcsAboveTheLine) {
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::FlyAndBoom, {3, 0, 10});
  Frames(1);
  Hit(barrel, "Bat", 0.0f, 0.5f);
  int frames = 0;
  float highest = 0.0f;
  // The limit of 600 frames, ten seconds at 60 a second, keeps a flight that does not end from
  // hanging the test. The frame count then fails the check below.
  while (Flying(barrel) && frames < 600) {
    Frames(1);
    ++frames;
    // Start and target both lie at y = 0, so the highest y seen is the height of the arc itself.
    highest = std::max(highest, barrel.GetTransform().Position().y);
  }
  EXPECT_NEAR(frames, 36, 1) << "0.6 s at 60 frames a second";
  EXPECT_NEAR(highest, 5.0f, 0.1f) << "the target leg's apex";
  EXPECT_FALSE(barrel.IsAlive()) << "the end of the target leg explodes";
}

struct ModeCase {
  const char* Name;
  bool Easy;
  bool Kills;
};

class RicochetMode : public Barrels, public ::testing::WithParamInterface<ModeCase> {};

// Swipe (0.5, 0.1) at x = 3 is sideways and sends the barrel to the right ricochet point at (6, 0,
// 12). In easy mode it flies on and explodes at the target, x = 0, and the victim falls. Otherwise
// it explodes at x = 6 and the victim on its list is spared.
TEST_P(RicochetMode, EasyModeGoesOnToTheTargetOtherwiseTheBarrelExplodesHarmlessly) {
  const ModeCase& c = GetParam();
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::FlyAndBoom, {3, 0, 10});
  barrel.IsEasyMode = c.Easy;
  Enemy& victim = Victim(barrel, "_killingList", 0);
  Frames(1);
  Hit(barrel, "Bat", 0.5f, 0.1f);
  // Waits for the explosion and not for the end of a leg, because the easy flight has two legs and
  // the barrel stays alive between them.
  ASSERT_TRUE(FramesUntil([&] { return !barrel.IsAlive(); }));
  EXPECT_EQ(!victim.IsAlive, c.Kills);
  const Vector3 at = barrel.GetTransform().Position();
  EXPECT_NEAR(at.x, c.Easy ? 0.0f : 6.0f, 0.3f) << "where it exploded";
}

INSTANTIATE_TEST_SUITE_P(Modes, RicochetMode,
                         ::testing::Values(ModeCase{"Easy", true, true},
                                           ModeCase{"Hard", false, false}),
                         [](const auto& tested) { return std::string(tested.param.Name); });

// --- Multi-target barrels ----------------------------------------------------------------

struct MultiCase {
  const char* Name;
  float H, V;
  const char* Direction;  // the lists it harms
  Vector3 LandsAt;
};

class MultiTargetBarrel : public Barrels, public ::testing::WithParamInterface<MultiCase> {};

// Gives each of the three directions its own enemy, barrel, pane and crate, flies the barrel one
// way and checks all twelve. The two directions not flown must stay untouched, which would reveal
// lists that are mixed up or applied together.
TEST_P(MultiTargetBarrel, HarmsTheListsOfTheDirectionItFlewOnly) {
  const MultiCase& c = GetParam();
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::FlyAndBoom, {3, 0, 10});
  Set(barrel, "_isMultiTargeted", true);
  Set(barrel, "_targetPointForward", Obj(&Point("Forward", {0, 0, 30})));
  Set(barrel, "_targetPointLeft", Obj(&Point("Left", {-10, 0, 20})));
  Set(barrel, "_targetPointRight", Obj(&Point("Right", {10, 0, 20})));
  std::map<std::string, Enemy*> killed;
  std::map<std::string, Explosive*> detonated;
  std::map<std::string, Glass*> broken;
  std::map<std::string, Rigidbody*> dropped;
  // The direction is also the suffix of the private field names, so "Left" fills
  // "_whomIllKillMultiTargetLeft" and its three sisters. Renaming a field in Explosive breaks this
  // lookup by text.
  for (const std::string direction : {"Forward", "Left", "Right"}) {
    killed[direction] = &Victim(barrel, "_whomIllKillMultiTarget" + direction, 0);
    // CatchAndBoom barrels ignore the bat, so one that is dead at the end was set off through the
    // list. They stand at (20, 0, 40), away from the three landing points.
    Explosive& other = MakeBarrel("Other" + direction, ExplosiveType::CatchAndBoom, {20, 0, 40});
    detonated[direction] = &other;
    Set(barrel, "_whomIllDetonateMultiTarget" + direction, Obj(&other.GetGameObject()));
    GameObject& pane = Make("Pane" + direction);
    broken[direction] = &pane.AddComponent<Glass>();
    Set(barrel, "_whomIllBreakeMultiTarget" + direction, Obj(&pane));
    GameObject& crate = Make("Crate" + direction);
    dropped[direction] = &crate.AddComponent<Rigidbody>();
    // The crate starts frozen, without gravity, so a fall shows as a change of both flags. The
    // check further down needs both: a body that is freed but has no gravity would not drop.
    dropped[direction]->IsKinematic = true;
    dropped[direction]->UseGravity = false;
    Set(barrel, "_whomIllFallMultiTarget" + direction, Obj(&crate));
  }
  Frames(1);
  Hit(barrel, "Bat", c.H, c.V);
  EXPECT_TRUE(Logged("Распределяем по мульти таргету"));
  ASSERT_TRUE(Landed(barrel));
  EXPECT_FALSE(barrel.IsAlive());
  EXPECT_NEAR(barrel.GetTransform().Position().x, c.LandsAt.x, 0.3f);
  EXPECT_NEAR(barrel.GetTransform().Position().z, c.LandsAt.z, 0.3f);
  for (const std::string direction : {"Forward", "Left", "Right"}) {
    const bool harmed = direction == c.Direction;
    EXPECT_EQ(!killed[direction]->IsAlive, harmed) << direction;
    EXPECT_EQ(!detonated[direction]->IsAlive(), harmed) << direction;
    EXPECT_EQ(broken[direction]->IsBroken(), harmed) << direction;
    EXPECT_EQ(!dropped[direction]->IsKinematic && dropped[direction]->UseGravity, harmed)
        << direction;
  }
}

// The barrel stands at x = 3 in each case, yet a sideways swipe is no ricochet here: it leads to
// the left or right target. The tie -0.3 and 0.3 is not vertical, so the sign of h sends the
// barrel left.
INSTANTIATE_TEST_SUITE_P(
    Directions, MultiTargetBarrel,
    ::testing::Values(MultiCase{"UpwardIsForward", 0.1f, 0.5f, "Forward", {0, 0, 30}},
                      MultiCase{"DownwardIsForward", 0.1f, -0.5f, "Forward", {0, 0, 30}},
                      MultiCase{"SidewaysLeft", -0.5f, 0.1f, "Left", {-10, 0, 20}},
                      MultiCase{"SidewaysRight", 0.5f, 0.1f, "Right", {10, 0, 20}},
                      MultiCase{"TieGoesBySideOfSwipe", -0.3f, 0.3f, "Left", {-10, 0, 20}}),
    [](const auto& tested) { return std::string(tested.param.Name); });

// --- Explosions --------------------------------------------------------------------------

TEST_F(Barrels, BoomTwiceChangesNothingTheSecondTime) {
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::InstantBoom);
  Enemy& victim = Victim(barrel, "_killingList", 0);
  GameObject& chestObject = Make("Chest");
  DestroyableChest& chest = chestObject.AddComponent<DestroyableChest>();
  Set(barrel, "_whatChestToOpened", Obj(&chest));
  Frames(1);
  // Empties the collected sounds, so that the count below covers the explosion alone.
  TakeSounds();
  barrel.Boom(true);
  EXPECT_FALSE(barrel.IsAlive());
  EXPECT_FALSE(victim.IsAlive);
  EXPECT_EQ(rig.Controller->OpenChestMoney, 1);
  const std::vector<std::string> first = TakeSounds();
  EXPECT_EQ(std::count(first.begin(), first.end(), "barrel_explode_1"), 2)
      << "its own, and once more for its victims";
  const auto* stave = static_cast<Rigidbody*>(std::get<Object*>(Get(barrel, "_cellsRb", 0)));
  // A copy, not a reference, so the second Boom can be compared with the speed the first one gave.
  // A repeated push would otherwise go unnoticed.
  const Vector3 velocity = stave->Velocity;
  EXPECT_EQ(velocity, (Vector3{3.0f, 20.0f, 0.0f})) << "0.1 m out along x: × 30, and 20 up";
  barrel.Boom(true);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(rig.Controller->OpenChestMoney, 1);
  EXPECT_EQ(stave->Velocity, velocity);
}

TEST_F(Barrels, AnExplosionShowsThePiecesAndTheFireballWhereItWas) {
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::InstantBoom);
  GameObject& doomed = Make("Doomed");
  // An object on _disableList is switched off by the explosion, whether or not it has anything to
  // do with the barrel's own parts.
  Set(barrel, "_disableList", Obj(&doomed));
  Frames(1);
  Hit(barrel, "Bat");
  const auto* cells = static_cast<GameObject*>(std::get<Object*>(Get(barrel, "_cellsContainer")));
  const auto* whole = static_cast<GameObject*>(std::get<Object*>(Get(barrel, "_wholeModel")));
  const auto* guide = static_cast<GameObject*>(std::get<Object*>(Get(barrel, "_guide")));
  auto* fx = static_cast<ParticleSystem*>(std::get<Object*>(Get(barrel, "_boomFx")));
  EXPECT_TRUE(cells->ActiveSelf());
  EXPECT_FALSE(whole->ActiveSelf());
  EXPECT_FALSE(guide->ActiveSelf());
  EXPECT_FALSE(doomed.ActiveSelf());
  EXPECT_EQ(fx->PlayCount(), 1);
  // The effect has to leave its parent, because a child would move or be switched off along with
  // the barrel object.
  EXPECT_EQ(fx->GetTransform().Parent(), nullptr) << "the fireball stays where the barrel burst";
  const auto* stave = static_cast<Rigidbody*>(std::get<Object*>(Get(barrel, "_cellsRb", 0)));
  // The staves do not stay around: the first must be switched off within 200 frames, a little over
  // three seconds at 60 a second.
  EXPECT_TRUE(FramesUntil([&] { return !stave->GetGameObject().ActiveSelf(); }, 200));
}

// A sets off B, and B's list leads back to A. The loop ends because A already counts as dead by
// then, so a barrel must be marked dead before it works through its list. Two explosion sounds
// show that neither went off twice.
TEST_F(Barrels, AChainOfBarrelsThatListOneAnotherEnds) {
  Explosive& a = MakeBarrel("A", ExplosiveType::InstantBoom);
  Explosive& b = MakeBarrel("B", ExplosiveType::CatchAndBoom);
  Set(a, "_explosiveList", Obj(&b));
  Set(b, "_explosiveList", Obj(&a));
  Set(a, "_isMultiTargeted", false);
  Frames(1);
  TakeSounds();
  a.Boom(true);
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FALSE(b.IsAlive());
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "barrel_explode_1"), 2) << "one each";
}

// The same loop through the detonate lists, which a barrel uses when it is multi-targeted. A
// explodes without having flown, and its Forward list is applied, so Forward also serves a barrel
// that got no swipe.
TEST_F(Barrels, DetonateListsThatNameOneAnotherEndToo) {
  Explosive& a = MakeBarrel("A", ExplosiveType::FlyAndBoom);
  Explosive& b = MakeBarrel("B", ExplosiveType::FlyAndBoom);
  for (Explosive* barrel : {&a, &b}) Set(*barrel, "_isMultiTargeted", true);
  Set(a, "_whomIllDetonateMultiTargetForward", Obj(&b.GetGameObject()));
  Set(b, "_whomIllDetonateMultiTargetForward", Obj(&a.GetGameObject()));
  Frames(1);
  a.Boom(true);
  EXPECT_FALSE(b.IsAlive());
}

// Being set off through _explosiveList is the harmless way: the second barrel bursts and opens its
// chest, but its enemy and its pane are spared. The next test uses a detonate list, where the same
// kind of victims are harmed.
TEST_F(Barrels, SetOffThroughTheExplosiveListItHarmsNoOne) {
  Explosive& first = MakeBarrel("First", ExplosiveType::InstantBoom);
  Explosive& second = MakeBarrel("Second", ExplosiveType::CatchAndBoom);
  Enemy& spared = Victim(second, "_killingList", 0);
  GameObject& paneObject = Make("Pane");
  Glass& pane = paneObject.AddComponent<Glass>();
  Set(second, "_glassList", Obj(&pane));
  Set(first, "_explosiveList", Obj(&second));
  GameObject& chestObject = Make("Chest");
  DestroyableChest& chest = chestObject.AddComponent<DestroyableChest>();
  Set(second, "_whatChestToOpened", Obj(&chest));
  Frames(1);
  first.Boom(true);
  EXPECT_FALSE(second.IsAlive()) << "it explodes";
  EXPECT_TRUE(spared.IsAlive);
  EXPECT_FALSE(pane.IsBroken());
  EXPECT_TRUE(chest.IsOpen()) << "its chests open all the same";
  const auto* guide = static_cast<GameObject*>(std::get<Object*>(Get(second, "_guide")));
  EXPECT_FALSE(guide->ActiveSelf()) << "no hint left over the wreck";
}

// Here the link is a detonate list, so the second barrel explodes with full effect. Its own
// _killingList and _glassList apply, although it was neither hit nor flown.
TEST_F(Barrels, SetOffThroughADetonateListItHarmsItsOwnVictims) {
  Explosive& first = MakeBarrel("First", ExplosiveType::FlyAndBoom);
  Set(first, "_isMultiTargeted", true);
  Explosive& second = MakeBarrel("Second", ExplosiveType::CatchAndBoom);
  Enemy& victim = Victim(second, "_killingList", 0);
  GameObject& paneObject = Make("Pane");
  Glass& pane = paneObject.AddComponent<Glass>();
  Set(second, "_glassList", Obj(&pane));
  Set(first, "_whomIllDetonateMultiTargetForward", Obj(&second.GetGameObject()));
  Frames(1);
  first.Boom(true);
  EXPECT_FALSE(victim.IsAlive);
  EXPECT_TRUE(pane.IsBroken());
}

TEST_F(Barrels, AnOnlyFlyBarrelLandsOnItsVictimsAndVanishesWithoutExploding) {
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::OnlyFly);
  Enemy& victim = Victim(barrel, "_killingList", 0);
  Frames(1);
  Hit(barrel, "Bat", 0.0f, 0.5f);
  // Drops the sound of the hit, so the silence checked below concerns the landing alone.
  TakeSounds();
  ASSERT_TRUE(Landed(barrel));
  EXPECT_FALSE(victim.IsAlive);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_TRUE(sounds.empty()) << "no explosion, and no sound for its victims either";
  const auto* cells = static_cast<GameObject*>(std::get<Object*>(Get(barrel, "_cellsContainer")));
  const auto* whole = static_cast<GameObject*>(std::get<Object*>(Get(barrel, "_wholeModel")));
  const auto* stave = static_cast<Rigidbody*>(std::get<Object*>(Get(barrel, "_cellsRb", 0)));
  EXPECT_FALSE(cells->ActiveSelf());
  EXPECT_TRUE(whole->ActiveSelf());
  EXPECT_EQ(stave->Velocity, Vector3{});
  // The barrel object is still active on landing and goes a little later, within 60 frames.
  // Checking both keeps the delay itself under test.
  EXPECT_TRUE(barrel.GetGameObject().ActiveSelf());
  ASSERT_TRUE(FramesUntil([&] { return !barrel.GetGameObject().ActiveSelf(); }, 60));
}

// The sideways swipe takes the barrel over the ricochet point to its target, where it has a victim
// and another barrel on its list. The hit, both legs, the explosion and the chain are thus all
// covered, and the sounds are not emptied in between.
TEST_F(Barrels, WithSoundOffNoBarrelSoundPlays) {
  rig.Controller->Sound = false;
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::FlyAndBoom);
  Victim(barrel, "_killingList", 0);
  Explosive& other = MakeBarrel("Other", ExplosiveType::InstantBoom);
  Set(barrel, "_explosiveList", Obj(&other));
  Frames(1);
  Hit(barrel, "Bat", 0.5f, 0.1f);
  ASSERT_TRUE(FramesUntil([&] { return !barrel.IsAlive(); }));
  EXPECT_FALSE(other.IsAlive());
  EXPECT_TRUE(TakeSounds().empty());
}

// Compares the whole list, so order and number count: one hit, then one explosion. There is no
// victim here, so the explosion sound is not repeated as it is in
// BoomTwiceChangesNothingTheSecondTime.
TEST_F(Barrels, WithSoundOnTheHitAndTheExplosionSound) {
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::FlyAndBoom);
  Frames(1);
  Hit(barrel, "Bat", 0.0f, 0.5f);
  ASSERT_TRUE(FramesUntil([&] { return !barrel.IsAlive(); }));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"bat_hit_box", "barrel_explode_1"}));
}

TEST_F(Barrels, ASlowDownSphereIsOnWhileTheBarrelIsAliveExceptForACatchingBarrel) {
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::InstantBoom);
  Explosive& catching = MakeBarrel("Catching", ExplosiveType::CatchAndBoom);
  GameObject& sphere = Make("Sphere", &barrel.GetTransform());
  GameObject& other = Make("OtherSphere", &catching.GetTransform());
  // This sphere starts off and the catching barrel's sphere is left as made. After one frame they
  // must have ended up on and off, which shows that the barrel sets the state itself.
  sphere.SetActive(false);
  Set(barrel, "_slowDownSphere", Obj(&sphere));
  Set(catching, "_slowDownSphere", Obj(&other));
  Frames(1);
  EXPECT_TRUE(sphere.ActiveSelf());
  EXPECT_FALSE(other.ActiveSelf());
  barrel.Boom(false);
  EXPECT_FALSE(sphere.ActiveSelf());
}

// --- Flights and the player set barrels off ----------------------------------------------

TEST_F(Barrels, AFlownBodyDetonatesAndBreaksItsLists) {
  GameObject& body = Make("Flyer");
  Enemy& enemy = body.AddComponent<Enemy>();
  FlyingSettings& flight = body.AddComponent<FlyingSettings>();
  Rigidbody& bone = Make("Pelvis", &body.GetTransform()).AddComponent<Rigidbody>();
  Set(flight, "_enemyController", Obj(&enemy));
  Set(flight, "_flyingRb", Obj(&bone));
  Set(flight, "_targetFlyTime", 0.2f);
  Set(flight, "_targetPoint", Obj(&Point("FlightTarget", {0, 0, 30})));
  // Two destinations are set so that a single landing must serve both lists: the barrel is
  // detonated and the pane is broken.
  flight.FlyDestination = FlyDestination::Bomb;
  flight.FlyDestination2 = FlyDestination::Destroy;
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::CatchAndBoom);
  Enemy& victim = Victim(barrel, "_killingList", 0);
  Set(flight, "_whomIllDetonate", Obj(&barrel.GetGameObject()));
  GameObject& paneObject = Make("Pane");
  Glass& pane = paneObject.AddComponent<Glass>();
  Set(flight, "_whomIllBreake", Obj(&paneObject));
  Frames(1);
  // The swing is set before the flight begins, in the same order as in Hit.
  Swipe(0.0f, 0.5f);
  flight.InititializeFlying(Vector3{});
  // The flight is set to 0.2 s, about 12 frames. The lists are checked after the body has stopped
  // flying, since they take effect at the end of the flight.
  ASSERT_TRUE(FramesUntil([&] { return !GetBool(flight, "_isBodyFlying"); }));
  EXPECT_FALSE(barrel.IsAlive());
  EXPECT_FALSE(victim.IsAlive) << "a flown body sets barrels off with success";
  EXPECT_TRUE(pane.IsBroken());
}

struct PlayerCase {
  const char* Name;
  bool KnifeLevel;
  bool Explodes;
};

class BarrelOnPlayer : public Barrels, public ::testing::WithParamInterface<PlayerCase> {};

// The contact is sent to the hands and not to the barrel, so this covers the player's side of the
// meeting. On a throwing level the barrel explodes and the player falls; on a bat level both
// survive. The two checks share one expected value because the outcomes go together.
TEST_P(BarrelOnPlayer, GoesOffOnThePlayerOnAThrowingLevelOnly) {
  const PlayerCase& c = GetParam();
  rig.Controller->KnifeLevel = c.KnifeLevel;
  Explosive& barrel = MakeBarrel("Barrel", ExplosiveType::CatchAndBoom);
  Frames(1);
  // GetComponent returns a pointer that is dereferenced unchecked, which relies on MakeBarrel
  // putting the trigger sphere on the barrel object itself.
  rig.Hands->OnTriggerEnter(*barrel.GetComponent<SphereCollider>());
  EXPECT_EQ(!barrel.IsAlive(), c.Explodes);
  EXPECT_EQ(!GetBool(*rig.Hands, "_isAlive"), c.Explodes) << "the player falls with it";
}

INSTANTIATE_TEST_SUITE_P(Levels, BarrelOnPlayer,
                         ::testing::Values(PlayerCase{"ThrowingLevel", true, true},
                                           PlayerCase{"BatLevel", false, false}),
                         [](const auto& tested) { return std::string(tested.param.Name); });

}  // namespace
}  // namespace klonkeroo::test
