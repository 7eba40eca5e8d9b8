// Launches of ragdoll bones struck by the bat or a thrown weapon, and the enemy's skin swap.

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/FlyingSettings.h"
#include "enemies/RagdollForce.h"
#include "enemies/SkinSetting.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/Player.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo::test {
namespace {

// Drives RagdollForce by calling its collision handler directly, so a test reads the velocity the
// component set before any physics step could change it. gtest builds a new fixture for each test,
// so rage, mirroring and the last hit time start over.
class Launch : public ComponentTest {
 protected:
  Launch() {
    rig = MakeRig();
    controller = rig.Controller;
    enemy = &Make("Enemy").AddComponent<Enemy>();
    GameObject& boneObject = Make("Bone", &enemy->GetTransform());
    bone = &boneObject.AddComponent<Rigidbody>();
    force = &boneObject.AddComponent<RagdollForce>();
    Set(*force, "_myEnemy", Obj(enemy));
    bat = &Make("Bat", nullptr, "Bat");
    knife = &Make("Knife", nullptr, "Knife");
    Frames(6 * 60);  // past the first quarter second of game time, so a first push counts
  }

  // The bat direction is where the hands are minus where they are heading.
  void Swing(float dx, float dy) { SetHands(rig, Vector3{dx, dy, 8}, Vector3{0, 0, 8}); }

  // Returns whatever velocity the bone has afterwards. An ignored hit therefore shows the previous
  // velocity, not zero, and a test that expects no push must start from a bone at rest.
  Vector3 Hit(GameObject& by) {
    Collision collision;
    collision.OtherObject = &by;
    force->OnCollisionEnter(collision);
    return bone->Velocity;
  }

  Rig rig;
  GameController* controller = nullptr;
  Enemy* enemy = nullptr;
  Rigidbody* bone = nullptr;
  RagdollForce* force = nullptr;
  GameObject* bat = nullptr;
  GameObject* knife = nullptr;
};

TEST_F(Launch, TheSwingPicksTheLaunchVelocityScaledByRageAndCappedSideways) {
  struct Case {
    const char* Name;
    float Dx, Dy, Rage;
    bool Mirrored;
    Vector3 Velocity;
  };
  // In these rows a larger |Dx| launches sideways, and otherwise the sign of Dy picks the downward
  // or upward launch. Rage 5 multiplies the downward launch once, -800 to -4000, but the height of
  // a sideways one twice: 170 * 5 * 5 = 4250, while 200 becomes 1000. Mirroring turns x in a
  // sideways launch and z in a downward one, and leaves y alone.
  const Case cases[] = {
      {"SidewaysToTheLeftOfTheHands", -0.5f, 0.1f, 1, false, {200, 170, 0}},
      {"SidewaysToTheRight", 0.5f, 0.1f, 1, false, {-200, 170, 0}},
      {"SidewaysMirrored", 0.5f, 0.1f, 1, true, {200, 170, 0}},
      {"SidewaysInRageTheCapMultipliesUpAgain", -0.5f, 0.1f, 5, false, {1000, 4250, 0}},
      {"HandsAboveTheirAim", 0.1f, 0.5f, 1, false, {0, -800, 1100}},
      {"HandsAboveMirrored", 0.1f, 0.5f, 1, true, {0, -800, -1100}},
      {"HandsAboveInRage", 0.1f, 0.5f, 5, false, {0, -4000, 5500}},
      {"HandsBelowTheirAim", 0.1f, -0.5f, 1, false, {0, 500, 750}},
  };
  for (const Case& c : cases) {
    controller->RageKoeff = c.Rage;
    controller->IsMirroredLevel = c.Mirrored;
    // No frames run between cases, so without this each case after the first would fall inside the
    // quarter-second window and show the velocity of the case before it.
    enemy->LastHitTime = -10.0f;
    Swing(c.Dx, c.Dy);
    EXPECT_EQ(Hit(*bat), c.Velocity) << c.Name;
  }
}

TEST_F(Launch, TheTableIsReadAsThePlayerSeesTheBlowOnATurnedTrack) {
  struct Case {
    const char* Name;
    float Yaw;
    float Dx, Dy;
    Vector3 Velocity;
  };
  // Facing +x, the player's right is -z; facing -z, it is -x.
  const Case cases[] = {
      {"SidewaysFacingRight", 90, -0.5f, 0.1f, {0, 170, -200}},
      {"DownwardFacingRight", 90, 0.1f, 0.5f, {1100, -800, 0}},
      {"UpwardFacingBack", 180, 0.1f, -0.5f, {0, 500, -750}},
      {"SidewaysFacingBack", 180, -0.5f, 0.1f, {-200, 170, 0}},
  };
  for (const Case& c : cases) {
    // The launch turns with the hands. Yaw 90 takes the straight-track result (200, 170, 0) to (0,
    // 170, -200), because 200 to the right now points along -z; the height stays as it was.
    rig.Hands->GetTransform().SetEulerAngles(Vector3{0, c.Yaw, 0});
    enemy->LastHitTime = -10.0f;
    Swing(c.Dx, c.Dy);
    const Vector3 v = Hit(*bat);
    EXPECT_NEAR(v.x, c.Velocity.x, 1e-3f) << c.Name;
    EXPECT_NEAR(v.y, c.Velocity.y, 1e-3f) << c.Name;
    EXPECT_NEAR(v.z, c.Velocity.z, 1e-3f) << c.Name;
  }
}

TEST_F(Launch, OneBatPushPerEnemyInAQuarterSecond) {
  Swing(-0.5f, 0.0f);
  ASSERT_EQ(Hit(*bat), (Vector3{200, 170, 0}));
  // Cleared so that an ignored hit reads as zero. Another bat push would show 200 sideways, and a
  // bat taken for a knife would show (0, 100, 150).
  bone->Velocity = Vector3{};
  Frames(12);  // 0.2 s
  EXPECT_EQ(Hit(*bat), (Vector3{})) << "inside the window, and not taken for a knife either";
  Frames(6);  // 0.3 s after the first push
  EXPECT_EQ(Hit(*bat), (Vector3{200, 170, 0}));
}

TEST_F(Launch, ATargetIgnoresTheBatButAKnifeLaunchesAnyBone) {
  enemy->State = EnemyState::Target;
  Swing(-0.5f, 0.0f);
  EXPECT_EQ(Hit(*bat), (Vector3{}));
  EXPECT_EQ(Hit(*knife), (Vector3{0, 100, 150}));
  controller->RageKoeff = 5;
  controller->IsMirroredLevel = true;
  // The knife's 100 and 150 are multiplied by 5 and z is mirrored. No frame has passed since the
  // knife hit before, so knives are not held to the quarter-second window either.
  EXPECT_EQ(Hit(*knife), (Vector3{0, 500, -750}));
  EXPECT_FLOAT_EQ(enemy->LastHitTime, 0.0f) << "a knife leaves the bat's window alone";
}

// An enemy with two bodies below it, Default at index 0 and Huggy at index 1. Each body has its
// own bones, pieces and renderer, so a test can tell by comparing pointers which one the enemy is
// wired to.
class Skins : public ComponentTest {
 protected:
  Skins() {
    GameObject& root = Make("Enemy", nullptr, "Enemy");
    enemy = &root.AddComponent<Enemy>();
    flight = &root.AddComponent<FlyingSettings>();
    skin = &root.AddComponent<SkinSetting>();
    skin->MyEnemy = enemy;
    Set(*enemy, "_flyingController", Obj(flight));
    const char* bones[] = {"_leftHands",     "_leftForeArms", "_leftArms",  "_rightHands",
                           "_rightForeArms", "_rightArms",    "_leftFoots", "_leftLegs",
                           "_leftUpLegs",    "_rightFoots",   "_rightLegs", "_rightUpLegs",
                           "_heads",         "_shoulders",    "_mainBodies"};
    for (std::size_t t = 0; t < 2; ++t) {
      GameObject& body = Make(t == 0 ? "Default" : "Huggy", &root.GetTransform());
      body.SetActive(t == 0);
      Set(*skin, "_animators", Obj(&body.AddComponent<Animator>()), t);
      Set(*skin, "_skins", Obj(&body.AddComponent<SkinnedMeshRenderer>()), t);
      for (std::size_t b = 0; b < 15; ++b) {
        GameObject& bone = Make(std::string(bones[b]) + std::to_string(t), &body.GetTransform());
        bone.AddComponent<BoxCollider>();
        Set(*skin, bones[b], Obj(&bone.AddComponent<Rigidbody>()), t);
      }
      Set(*skin, "_bodyArmorWholeModels",
          Obj(&Make("Armour" + std::to_string(t), &body.GetTransform())), t);
      Set(*skin, "_helmetWholeModel",
          Obj(&Make("Helmet" + std::to_string(t), &body.GetTransform())), t);
      // Both bodies share one flat list with six pieces each, so Huggy's third armour piece sits
      // at 6 * 1 + 2 = 8. The helmet pieces follow the same pattern in fours.
      for (std::size_t p = 0; p < 6; ++p) {
        Set(*skin, "_bodyArmorParts",
            Obj(&Make("ArmourPiece", &body.GetTransform()).AddComponent<Rigidbody>()), 6 * t + p);
      }
      for (std::size_t p = 0; p < 4; ++p) {
        Set(*skin, "_helmetParts",
            Obj(&Make("HelmetPiece", &body.GetTransform()).AddComponent<Rigidbody>()), 4 * t + p);
      }
    }
    Resize(*enemy, "_ragdollRb", 16);  // a sixteenth bone the skins know nothing of stays
    // Ten entries are fewer than the fifteen bones, yet the rewiring test expects a collider for
    // each bone, so ChangeSkin has to lengthen this list, while the sixteen above are overwritten
    // in place.
    Resize(*enemy, "_colliderRb", 10);
    Frames(1);
  }

  Object* RefOf(const Component& c, const std::string& field, std::size_t index = 0) {
    return std::get<Object*>(Get(c, field, index));
  }
  Object* SkinRef(const std::string& field, std::size_t index) {
    return RefOf(*skin, field, index);
  }

  Enemy* enemy = nullptr;
  FlyingSettings* flight = nullptr;
  SkinSetting* skin = nullptr;
};

TEST_F(Skins, ChangingRewiresTheEnemyToTheChosenBody) {
  // In this state the armour and helmet are rewired along with the bones; in the Default state,
  // tested further down, the armour is not.
  enemy->State = EnemyState::Shield;
  skin->ChangeSkin(SkinTypes::Huggy);
  EXPECT_EQ(RefOf(*enemy, "_ragdollRb", 0), SkinRef("_leftHands", 1));
  EXPECT_EQ(RefOf(*enemy, "_ragdollRb", 14), SkinRef("_mainBodies", 1));
  EXPECT_EQ(RefOf(*enemy, "_ragdollRb", 15), nullptr) << "the list is overwritten in place";
  for (std::size_t i = 0; i < 15; ++i) {
    auto* bone = static_cast<Rigidbody*>(RefOf(*enemy, "_ragdollRb", i));
    // The collider is looked up on the bone's own object, so this checks that the two lists match
    // index by index.
    EXPECT_EQ(RefOf(*enemy, "_colliderRb", i), bone->GetComponent<Collider>()) << i;
  }
  EXPECT_EQ(RefOf(*enemy, "_flyingRb"), SkinRef("_mainBodies", 1));
  EXPECT_EQ(RefOf(*flight, "_flyingRb"), SkinRef("_mainBodies", 1));
  EXPECT_EQ(RefOf(*enemy, "_skinMesh"), SkinRef("_skins", 1));
  EXPECT_EQ(RefOf(*enemy, "_animator"), SkinRef("_animators", 1));
  EXPECT_EQ(RefOf(*enemy, "_bodyArmorWholeModel"), SkinRef("_bodyArmorWholeModels", 1));
  EXPECT_EQ(RefOf(*enemy, "_helmetWholeModel"), SkinRef("_helmetWholeModel", 1));
  for (std::size_t p = 0; p < 6; ++p)
    EXPECT_EQ(RefOf(*enemy, "_bodyArmorParts", p), SkinRef("_bodyArmorParts", 6 + p));
  for (std::size_t p = 0; p < 4; ++p)
    EXPECT_EQ(RefOf(*enemy, "_helmetParts", p), SkinRef("_helmetParts", 4 + p));
  EXPECT_FALSE(world.Find("Default", true)->ActiveSelf());
  EXPECT_TRUE(world.Find("Huggy", true)->ActiveSelf());
}

TEST_F(Skins, ChangingBackToDefaultLeavesTheOtherBodyShownToo) {
  skin->ChangeSkin(SkinTypes::Huggy);
  skin->ChangeSkin(SkinTypes::Default);
  EXPECT_TRUE(world.Find("Default", true)->ActiveSelf());
  EXPECT_TRUE(world.Find("Huggy", true)->ActiveSelf())
      << "only the default body is ever switched off";
  EXPECT_EQ(RefOf(*enemy, "_skinMesh"), SkinRef("_skins", 0));
}

TEST_F(Skins, KindsWithoutArmourKeepTheirPiecesWhereTheyWere) {
  enemy->State = EnemyState::Default;
  skin->ChangeSkin(SkinTypes::Huggy);
  // The fixture does not set this field on the enemy, so null shows that ChangeSkin left it alone,
  // while the bones are still rewired.
  EXPECT_EQ(RefOf(*enemy, "_bodyArmorWholeModel"), nullptr);
  EXPECT_EQ(RefOf(*enemy, "_ragdollRb", 14), SkinRef("_mainBodies", 1));
}

}  // namespace
}  // namespace klonkeroo::test
