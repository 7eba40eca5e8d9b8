// The enemy's animations, assets/animations/Enemy.json, on the body BuildRagdoll makes: every
// state is there and moves every bone, no two look alike, and the parameters the enemy sets
// walk it through idle, walk, taunt and its attacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/math/Quaternion.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/Ragdoll.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

struct StateRow {
  const char* Name;
  bool Loop;
};

// Both the state names looked up in the controller and the Loop flag each clip must carry. The
// pair test compares all 17 rows with each other, 136 pairs. A state that exists in the asset but
// has no row here goes unchecked by the table-driven tests.
constexpr StateRow kStates[] = {
    {"Idle 1", true},      {"Idle 2", true}, {"Idle 3", true},       {"Idle 4", true},
    {"Idle 5", true},      {"Idle 6", true}, {"Idle 7", true},       {"Idle 8", true},
    {"Walk", true},        {"Run", true},    {"Taunt", true},        {"Attack", false},
    {"Bat Attack", false}, {"Shoot", false}, {"Throw Right", false}, {"Jumping", false},
    {"PickUp", false},
};

// The static local reads the asset once per process and shares it between tests. A failed read is
// reported only in the test that calls this first, and later callers just get null, so tests that
// use the controller directly assert on it. EXPECT is used because ASSERT needs a function
// returning void.
std::shared_ptr<const AnimatorController> EnemyController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    std::string error;
    std::optional<AnimatorController> read = AnimatorControllerFile::Read(
        std::string(KLONKEROO_SOURCE_DIR) + "/assets/animations/Enemy.json", "Enemy", &error);
    EXPECT_TRUE(read.has_value()) << error;
    return read ? std::make_shared<const AnimatorController>(std::move(*read)) : nullptr;
  }();
  return controller;
}

// An enemy body as the game's prefab holds it: the animator on the ragdoll's root.
class EnemyAnimation : public UiTest {
 protected:
  // Relies on ragdoll being declared before animator: Root must exist before the Animator is added
  // to it. BuildRagdoll puts the body in the world owned by the base fixture.
  EnemyAnimation()
      : ragdoll(BuildRagdoll(world, nullptr, RagdollSettings{})),
        animator(ragdoll.Root->AddComponent<Animator>()) {
    if (auto controller = EnemyController()) animator.SetController(controller);
  }

  // Frames enough for a one-shot state to have played through.
  void PlayOut(const std::string& state) {
    // The ASSERT leaves only this helper, not the calling test, so a missing clip is reported and
    // the caller carries on without frames having run.
    const AnimationClip* clip = EnemyController()->FindClip(state);
    ASSERT_NE(clip, nullptr) << state;
    // Rounds the clip up to whole frames and adds one. A 0.5 s clip at 1/64 s per frame takes 32
    // frames, so 33 are run.
    Frames(static_cast<int>(std::ceil(clip->Length() / kDt)) + 1);
  }

  Ragdoll ragdoll;
  Animator& animator;
};

TEST_F(EnemyAnimation, HasEveryStateAndEachMovesEveryBoneOfTheBody) {
  ASSERT_NE(EnemyController(), nullptr);
  for (const StateRow& row : kStates) {
    const AnimationClip* clip = EnemyController()->FindClip(row.Name);
    ASSERT_NE(clip, nullptr) << row.Name;
    EXPECT_EQ(clip->Loop, row.Loop) << row.Name;
    EXPECT_GT(clip->Length(), 0.2f) << row.Name;
    // A bone a state left alone would keep the pose of the state before it.
    std::vector<const Transform*> driven;
    // Track paths are resolved from the ragdoll's root, the object that holds the animator. A path
    // that finds nothing is reported and adds a null to driven, which can match no bone below.
    for (const AnimationTrack& track : clip->Tracks()) {
      const Transform* bone = ragdoll.Root->GetTransform().Find(track.Path());
      EXPECT_NE(bone, nullptr) << row.Name << ": " << track.Path();
      EXPECT_EQ(track.Property(), AnimatedProperty::LocalEulerAngles) << row.Name;
      driven.push_back(bone);
    }
    // Compares transform addresses, not names. EXPECT lets the loop go on, so one run lists every
    // bone that a state leaves alone.
    for (const Ref<Rigidbody>& bone : ragdoll.Bones) {
      EXPECT_NE(std::find(driven.begin(), driven.end(), &bone->GetTransform()), driven.end())
          << row.Name << " leaves " << bone->GetGameObject().Name() << " alone";
    }
  }
}

// Bone rotations by track path, halfway through a state's clip.
std::map<std::string, Quaternion> MidPose(const AnimationClip& clip) {
  // Poses are kept as rotations rather than Euler angles, since different angle triples can
  // describe the same turn. The path is the key that lets two clips be compared bone by bone.
  std::map<std::string, Quaternion> pose;
  for (const AnimationTrack& track : clip.Tracks()) {
    pose[track.Path()] = Quaternion::Euler(track.Evaluate(clip.Length() * 0.5f));
  }
  return pose;
}

TEST_F(EnemyAnimation, EveryTwoStatesDifferVisiblyHalfwayThrough) {
  ASSERT_NE(EnemyController(), nullptr);
  constexpr float kVisible = 10.0f;  // degrees, on at least one bone
  for (std::size_t i = 0; i < std::size(kStates); ++i) {
    for (std::size_t j = i + 1; j < std::size(kStates); ++j) {
      const auto a = MidPose(*EnemyController()->FindClip(kStates[i].Name));
      const auto b = MidPose(*EnemyController()->FindClip(kStates[j].Name));
      // The largest angle over the bones both clips drive. One bone past the threshold is enough
      // to tell two states apart, and a path found in only one clip is skipped.
      float most = 0.0f;
      for (const auto& [path, rotation] : a) {
        if (auto other = b.find(path); other != b.end()) {
          most = std::max(most, Quaternion::Angle(rotation, other->second));
        }
      }
      EXPECT_GT(most, kVisible) << kStates[i].Name << " and " << kStates[j].Name;
    }
  }
}

// The animator is not reset between numbers, so from the second one on this also checks that one
// idle gives way to the next within a single frame.
TEST_F(EnemyAnimation, EachIdleNumberPlaysItsIdle) {
  for (int n = 1; n <= 8; ++n) {
    animator.SetInteger("Idle", n);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle " + std::to_string(n));
  }
}

TEST_F(EnemyAnimation, IdleThenWalkThenTauntThenAnAttackThatReturnsToTheTaunt) {
  animator.SetInteger("Idle", 4);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Idle 4");
  Frames(100);
  EXPECT_EQ(animator.CurrentState(), "Idle 4");
  // Idle stays at 4 from here on, so reaching Walk shows that the bool outranks the idle number.
  // Walk likewise stays set when Taunt is switched on below, and Taunt must win over it.
  animator.SetBool("Walk", true);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Walk");
  Frames(100);
  EXPECT_EQ(animator.CurrentState(), "Walk");
  animator.SetBool("Taunt", true);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Taunt");
  // Play enters the state by name, with no parameter involved. The parameters still say Taunt, and
  // that is where the attack must end up.
  animator.Play("Attack");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Attack");
  // 21 frames after Play, about 0.33 s, the attack must still be running: the Taunt parameter may
  // not cut it short.
  Frames(20);
  EXPECT_EQ(animator.CurrentState(), "Attack");
  PlayOut("Attack");
  EXPECT_EQ(animator.CurrentState(), "Taunt");
}

struct ReturnCase {
  std::string Name;
  std::string Played;
  // Set before Played starts and left alone afterwards, so After depends on these values and on
  // Idle, which is 7 in every case.
  bool Taunt, Walk, PickUp;
  std::string After;
};

class PlayedState : public EnemyAnimation, public testing::WithParamInterface<ReturnCase> {};

TEST_P(PlayedState, StaysWhileItPlaysAndThenGoesWhereTheParametersSay) {
  animator.SetInteger("Idle", 7);
  animator.SetBool("Taunt", GetParam().Taunt);
  animator.SetBool("Walk", GetParam().Walk);
  animator.SetBool("PickUp", GetParam().PickUp);
  // Lets the parameters settle the animator in a state of their own before Play interrupts it.
  Frames(1);
  animator.Play(GetParam().Played);
  Frames(1);
  Frames(12);
  EXPECT_EQ(animator.CurrentState(), GetParam().Played);
  PlayOut(GetParam().Played);
  // A second full length gives states meant to hold, such as Run or Jumping without Walk, time to
  // leave wrongly after their first pass.
  PlayOut(GetParam().Played);
  EXPECT_EQ(animator.CurrentState(), GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(
    Enemy, PlayedState,
    testing::Values(ReturnCase{"AttackToTaunt", "Attack", true, true, false, "Taunt"},
                    ReturnCase{"BatAttackToTaunt", "Bat Attack", true, false, false, "Taunt"},
                    ReturnCase{"ShootToWalk", "Shoot", false, true, false, "Walk"},
                    ReturnCase{"ThrowToIdle", "Throw Right", false, false, false, "Idle 7"},
                    ReturnCase{"ThrowToPickUp", "Throw Right", false, false, true, "PickUp"},
                    ReturnCase{"JumpLandsWalking", "Jumping", false, true, false, "Walk"},
                    ReturnCase{"JumpHoldsUntilTold", "Jumping", false, false, false, "Jumping"},
                    ReturnCase{"RunKeepsRunning", "Run", true, true, false, "Run"},
                    ReturnCase{"DummyKeepsTaunting", "Taunt", false, false, false, "Taunt"}),
    CaseName());

TEST_F(EnemyAnimation, PickUpWhileSetThenBackToWalking) {
  animator.SetInteger("Idle", 2);
  animator.SetBool("Walk", true);
  Frames(1);
  animator.SetBool("PickUp", true);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "PickUp");
  // The clip does not loop, yet the state must outlast it for as long as the bool is set. Clearing
  // the bool then leads to Walk, not Idle 2, because Walk is still true.
  PlayOut("PickUp");
  EXPECT_EQ(animator.CurrentState(), "PickUp");
  animator.SetBool("PickUp", false);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Walk");
}

TEST_F(EnemyAnimation, DrivesTheRagdollBonesItNames) {
  animator.Play("Taunt");
  Frames(1);
  Frames(10);
  // Turning the right axis by the arm's world rotation gives a unit vector along the arm. A y
  // above 0.5 puts it more than 30 degrees above horizontal, as sin 30° is 0.5.
  const Transform& arm = ragdoll.Bone(RagdollBone::UpperArmRight)->GetTransform();
  // Raised: the right arm's far end is above its shoulder, unlike the T pose.
  EXPECT_GT((arm.Rotation() * Vector3::Right()).y, 0.5f);
}

}  // namespace
}  // namespace klonkeroo::test
