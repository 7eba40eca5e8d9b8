// The small props of throwing levels: the prop the weapons knock up and away (releasing the
// player stopped in front of it), the crosshair hint shown once and never hidden, and the hoop
// that cheers for the first ragdoll only.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/HoopChecker.h"
#include "player/IngameCrosshairTipObject.h"
#include "player/PhysicalThrowable.h"
#include "player/Player.h"
#include "services/SoundManager.h"
#include "tests/game/PropFixture.h"

namespace klonkeroo::test {
namespace {

// Compares by component within 1e-4, since the expected velocities are float products; what names
// the vector in a failure message.
void ExpectVector(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// Builds the prop in its resting state at (0, 1, 10), with the player already held by one
// slow-down cause, so that a test can see both the knock and the release.
class Knockable : public PropTest {
 protected:
  Knockable() {
    GameObject& object = Make("Throwable");
    object.GetTransform().SetPosition(Vector3{0, 1, 10});
    body = &object.AddComponent<Rigidbody>();
    // Kinematic, without gravity and with a trigger collider: a knock has to flip all three, and
    // the tests read them to tell whether it happened.
    body->IsKinematic = true;
    body->UseGravity = false;
    solid = &object.AddComponent<BoxCollider>();
    solid->IsTrigger = true;
    GameObject& slow = Make("SlowDown", &object.GetTransform(), "SlowDown");
    sphere = &slow.AddComponent<SphereCollider>();
    sphere->IsTrigger = true;
    guide = &Make("Guide", &object.GetTransform());
    prop = &object.AddComponent<PhysicalThrowable>();
    Set(*prop, "_solidCollider", Obj(solid));
    Set(*prop, "_slowDownSphere", Obj(sphere));
    Set(*prop, "_solidRb", Obj(body));
    Set(*prop, "_guide", Obj(guide));
    Set(*SoundManager::Instance.Get(), "_ballHit", std::string("ball_hit_1"));
    // The player stands stopped in front of it.
    rig.Hands->TryToEnableSlowDown(0.0f);
    // Empties the list of sounds, so that a later TakeSounds returns just what the blow played.
    TakeSounds();
  }

  // Reads the player's private count of slow-down causes by field name: 1 after the fixture's
  // set-up, 0 once the prop has let go.
  int SlowDownCount() {
    return std::get<std::int32_t>(Get(*rig.Hands, "_currentSlowDownObjectCount"));
  }

  Rigidbody* body = nullptr;
  BoxCollider* solid = nullptr;
  SphereCollider* sphere = nullptr;
  GameObject* guide = nullptr;
  PhysicalThrowable* prop = nullptr;
};

// From is the striker's world position. Velocity is compared for knocked cases only, so the others
// leave it at zero.
struct KnockCase {
  const char* Name;
  const char* Tag;
  Vector3 From;
  bool Knocked;
  Vector3 Velocity;
};

class KnockedBy : public Knockable, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(KnockedBy, TheBatOrAKnifeSendsItUpAndAwayFromTheSideItStruckAndReleasesThePlayer) {
  const KnockCase& c = GetParam();
  prop->OnTriggerEnter(Striker(c.Tag, c.From));
  EXPECT_EQ(body->IsKinematic, !c.Knocked);
  EXPECT_EQ(body->UseGravity, c.Knocked);
  EXPECT_EQ(solid->IsTrigger, !c.Knocked) << "it turns solid";
  EXPECT_EQ(guide->ActiveSelf(), !c.Knocked);
  EXPECT_EQ(sphere->GetGameObject().ActiveSelf(), !c.Knocked);
  EXPECT_EQ(SlowDownCount(), c.Knocked ? 0 : 1) << "the player rides on";
  EXPECT_EQ(TakeSounds().size(), c.Knocked ? 1u : 0u);
  // A prop that was not knocked has no expected velocity, so the case ends here.
  if (!c.Knocked) return;
  ExpectVector(body->Velocity, c.Velocity, "velocity");
  // The spin is the velocity negated: (10, 18, 0) gives (-10, -18, 0).
  ExpectVector(body->AngularVelocity, c.Velocity * -1.0f, "spin");
}

// For the knife case the offset from striker to prop is (0 - 1, 1 - 3, 10 - 8) = (-1, -2, 2): x
// becomes 5 * -1 = -5, z stays 2, and y is 18 whatever the difference in height.
INSTANTIATE_TEST_SUITE_P(
    Strikers, KnockedBy,
    ::testing::Values(
        // From its left at equal height: x five times the offset, 18 up, nothing along z.
        KnockCase{"BatFromTheLeft", "Bat", Vector3{-2, 1, 10}, true, Vector3{10, 18, 0}},
        KnockCase{"KnifeFromTheFrontRight", "Knife", Vector3{1, 3, 8}, true, Vector3{-5, 18, 2}},
        KnockCase{"ABoneDoesNothing", "EnemyBone", Vector3{-2, 1, 10}, false, Vector3{}},
        KnockCase{"ThePlayerDoesNothing", "Player", Vector3{0, 1, 9}, false, Vector3{}}),
    [](const ::testing::TestParamInfo<KnockCase>& tested) {
      return std::string(tested.param.Name);
    });

// The first blow comes through the trigger and the second as a collision, because the prop has
// turned solid by then.
TEST_F(Knockable, ALaterBlowKnocksItAgainLowerAndReleasesThePlayerOnlyOnce) {
  prop->OnTriggerEnter(Striker("Bat", Vector3{-2, 1, 10}));
  // The first blow brought the count to 0, so this raises it to 1 again; a second release by the
  // prop would show as 0.
  rig.Hands->TryToEnableSlowDown(0.0f);  // another cause holds the player now
  Collision blow;
  GameObject& knife = Make("Knife", nullptr, "Knife");
  knife.GetTransform().SetPosition(Vector3{1, 1, 9});
  blow.OtherObject = &knife;
  prop->OnCollisionEnter(blow);
  // The offset from the knife is (-1, 0, 1), so x is -5 and z is 1 as for a first blow, but the
  // upward speed is 10 instead of 18.
  ExpectVector(body->Velocity, Vector3{-5, 10, 1}, "velocity");
  ExpectVector(body->AngularVelocity, Vector3{5, -10, -1}, "spin");
  // Entering the trigger handler once more must not end a slow-down that belongs to another cause.
  prop->OnTriggerEnter(Striker("Knife", Vector3{1, 1, 9}));
  EXPECT_EQ(SlowDownCount(), 1) << "its slow-down sphere is gone: the other cause still holds";
}

TEST_F(PropTest, TheCrosshairIsShownWhenThePlayerRidesInAndNeverHidden) {
  GameObject& crosshair = Make("Crosshair");
  crosshair.SetActive(false);
  IngameCrosshairTipObject& tip = Make("Tip").AddComponent<IngameCrosshairTipObject>();
  Set(tip, "_crosshair", Obj(&crosshair));
  tip.OnTriggerEnter(Striker("Knife"));
  EXPECT_FALSE(crosshair.ActiveSelf()) << "only the player shows it";
  // The same collider is kept for entering, leaving and entering again, as one player would do.
  Collider& player = Striker("Player");
  tip.OnTriggerEnter(player);
  EXPECT_TRUE(crosshair.ActiveSelf());
  tip.OnTriggerExit(player);
  tip.OnTriggerEnter(player);
  // Lets a few frames pass, so that a hide delayed to one of them would be noticed too.
  Frames(3);
  EXPECT_TRUE(crosshair.ActiveSelf()) << "never hidden again";
}

TEST_F(PropTest, TheHoopCheersForTheFirstRagdollOnly) {
  GameObject& fx = Make("Confetti");
  fx.SetActive(false);
  HoopChecker& hoop = Make("Hoop").AddComponent<HoopChecker>();
  Set(hoop, "_fxParticle", Obj(&fx));
  // Drops the sounds recorded so far, so that the count below is the hoop's own.
  TakeSounds();
  hoop.OnTriggerEnter(Striker("Knife"));
  EXPECT_FALSE(fx.ActiveSelf()) << "only a ragdoll counts";
  // The knife must leave the hoop empty, or the first ragdoll after it would get no cheer.
  EXPECT_TRUE(GetBool(hoop, "_isEmpty"));
  hoop.OnTriggerEnter(Striker("EnemyBone"));
  EXPECT_TRUE(fx.ActiveSelf());
  EXPECT_FALSE(GetBool(hoop, "_isEmpty"));
  EXPECT_EQ(TakeSounds().size(), 1u) << "one cheer";
  // Switched off by hand, so that a second cheer would show by turning it on again.
  fx.SetActive(false);
  hoop.OnTriggerEnter(Striker("EnemyBone"));
  hoop.OnTriggerEnter(Striker("EnemyBone"));
  EXPECT_TRUE(TakeSounds().empty()) << "later ragdolls pass unnoticed";
  EXPECT_FALSE(fx.ActiveSelf());
}

}  // namespace
}  // namespace klonkeroo::test
