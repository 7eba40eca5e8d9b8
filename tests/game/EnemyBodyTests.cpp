// Body parts of an enemy: which contacts become blows, and when a part stops taking more.

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/Player.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo::test {
namespace {

// One enemy with a single chest part, plus a bat and a knife. The tests call the part's contact
// handlers themselves, so each blow comes from a known handler at a known moment.
class BodyPart : public ComponentTest {
 protected:
  BodyPart() {
    rig = MakeRig();
    GameObject& root = Make("Enemy", nullptr, "Enemy");
    enemy = &root.AddComponent<Enemy>();
    GameObject& part = Make("Chest", &root.GetTransform());
    part.GetTransform().SetLocalPosition(Vector3{0, 1.3f, 0});
    partCollider = &part.AddComponent<BoxCollider>();
    partCollider->IsTrigger = true;
    body = &part.AddComponent<EnemyBody>();
    Set(*body, "_myEnemy", Obj(enemy));
    bat = &Make("Bat", nullptr, "Bat").AddComponent<CapsuleCollider>();
    knife = &Make("Knife", nullptr, "Knife").AddComponent<CapsuleCollider>();
    Frames(1);
    Swinging(true);
  }

  // The reported swing is at − aim: 0.3 to the side when moving, zero when resting. Only the x of
  // the hands changes.
  void Swinging(bool moving) {
    SetHands(rig, Vector3{moving ? 0.3f : 0.0f, 0, 8}, Vector3{0, 0, 8});
  }

  // The contact lies at the chest's own height of 1.3. The collision keeps bare pointers to the
  // collider and its object, which the world owns.
  Collision From(Collider& other) {
    Collision collision;
    collision.Other = &other;
    collision.OtherObject = &other.GetGameObject();
    collision.Contacts.push_back({Vector3{0, 1.3f, 0}, Vector3{0, 0, -1}});
    return collision;
  }

  Rig rig;
  Enemy* enemy = nullptr;
  BoxCollider* partCollider = nullptr;
  EnemyBody* body = nullptr;
  CapsuleCollider* bat = nullptr;
  CapsuleCollider* knife = nullptr;
};

TEST_F(BodyPart, ABatEntryThatOnlyBreaksAShieldStillSilencesThePart) {
  enemy->State = EnemyState::Shield;
  body->OnTriggerEnter(*bat);
  EXPECT_TRUE(enemy->IsAlive);
  // Entering is stricter than staying: it switches the collider off although the enemy survived,
  // whereas the next test's stay leaves it on.
  EXPECT_FALSE(partCollider->Enabled());
}

TEST_F(BodyPart, ALingeringBatOrABatCollisionSilencesThePartOnlyOnceTheEnemyDied) {
  enemy->State = EnemyState::Shield;
  body->OnTriggerStay(*bat);
  EXPECT_TRUE(enemy->IsAlive) << "the shield took it";
  EXPECT_TRUE(partCollider->Enabled());
  // 24 frames are 0.4 s of real time, well past the 70 ms hold. The hands are then set swinging
  // again for a new pass.
  Frames(24);  // the next swing, after the blow's hit-stop
  Swinging(true);
  body->OnTriggerStay(*bat);
  EXPECT_FALSE(enemy->IsAlive);
  EXPECT_FALSE(partCollider->Enabled());

  // The kill above switched the collider off, so it is put back on before the same part is handed
  // to a second enemy.
  partCollider->SetEnabled(true);
  GameObject& other = Make("Other", nullptr, "Enemy");
  Enemy& second = other.AddComponent<Enemy>();
  second.State = EnemyState::Shield;
  Set(*body, "_myEnemy", Obj(&second));
  body->OnCollisionEnter(From(*bat));
  EXPECT_TRUE(second.IsAlive);
  EXPECT_TRUE(partCollider->Enabled());
  EXPECT_TRUE(second.RagdollSlowTime) << "the first taken bat collision marks the body";
  Frames(60);  // the next swing, after the first kill's hit-stop and slow motion
  Swinging(true);
  body->OnCollisionEnter(From(*bat));
  EXPECT_FALSE(second.IsAlive);
  EXPECT_TRUE(partCollider->Enabled())
      << "a taken blow while already marked changes nothing more here";
}

TEST_F(BodyPart, ARestingBatIsNoBlowButAKnifeAlwaysIsAndJoinsTheEnemyPartsLayer) {
  Swinging(false);
  body->OnTriggerEnter(*bat);
  EXPECT_TRUE(enemy->IsAlive);
  EXPECT_TRUE(partCollider->Enabled());
  // The hands still rest here, so the knife's kill does not depend on the swing that the bat
  // needs.
  body->OnTriggerEnter(*knife);
  EXPECT_FALSE(enemy->IsAlive);
  EXPECT_FALSE(partCollider->Enabled());
  EXPECT_EQ(knife->GetGameObject().Layer(), world.ProjectTags().NameToLayer("EnemyParts"));
}

// A hit is felt: the blow holds the world for 70 ms of real time at a twentieth of its pace; a
// resting bat, which strikes nothing, holds nothing.
TEST_F(BodyPart, ABlowOfTheBatHoldsTheWorldForAMoment) {
  Swinging(false);
  body->OnTriggerEnter(*bat);
  double before = Time::GameTimeExact();
  Frames(12);
  EXPECT_NEAR(Time::GameTimeExact() - before, 0.2, 1e-6);
  Swinging(true);
  body->OnTriggerEnter(*bat);
  ASSERT_FALSE(enemy->IsAlive);
  before = Time::GameTimeExact();
  // 12 frames are 0.2 s of real time. The 0.07 s hold loses 95% of its length, 0.0665 s, which
  // leaves 0.1335 s; the slow motion's factor of 0.3 brings that to about 0.040 s of game time.
  Frames(12);
  // The kill's slow motion (a third of the pace for a third of a second) runs on top of it.
  EXPECT_NEAR(Time::GameTimeExact() - before, 0.3 * (0.2 - 0.07 * 0.95), 1e-4);
}

TEST_F(BodyPart, OnePassOfTheBatIsOneBlowHoweverManyPartsItTouches) {
  // This kind takes three blows: the first leaves its shield health at 1, the second at 0, and the
  // third kills. That leaves room to see whether a repeated contact counts.
  enemy->State = EnemyState::ShieldBarrel;
  GameObject& head = Make("Head", &enemy->GetTransform());
  head.GetTransform().SetLocalPosition(Vector3{0, 1.7f, 0});
  head.AddComponent<BoxCollider>();
  EnemyBody& headPart = head.AddComponent<EnemyBody>();
  Set(headPart, "_myEnemy", Obj(enemy));
  const auto health = [&] { return std::get<std::int32_t>(Get(*enemy, "_shieldHealth")); };

  body->OnCollisionEnter(From(*bat));
  ASSERT_EQ(health(), 1) << "the armour broke";
  headPart.OnCollisionEnter(From(*bat));
  // These contacts come through other handlers and another part, with no frame in between, so the
  // limit holds for the enemy as a whole and not per part.
  body->OnCollisionStay(From(*bat));
  body->OnTriggerStay(*bat);
  EXPECT_EQ(health(), 1) << "the rest of the same pass is no blow";
  body->OnTriggerEnter(*knife);
  EXPECT_EQ(health(), 0) << "a thrown weapon is a blow of its own";

  Frames(24);  // the bat swings back, after the blow's hit-stop
  Swinging(true);
  headPart.OnCollisionStay(From(*bat));
  EXPECT_FALSE(enemy->IsAlive) << "the next pass is the next blow";
}

TEST_F(BodyPart, OtherTagsAreNoBlows) {
  // The rock gets no tag. The hands are swinging all the while, so the missing tag alone makes the
  // part refuse the contact.
  GameObject& rock = Make("Rock");
  Collider& collider = rock.AddComponent<BoxCollider>();
  body->OnTriggerEnter(collider);
  body->OnCollisionEnter(From(collider));
  EXPECT_TRUE(enemy->IsAlive);
}

}  // namespace
}  // namespace klonkeroo::test
