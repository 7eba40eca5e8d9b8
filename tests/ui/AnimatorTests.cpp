// The animator mechanism: keyframed clips on a rig's transforms, played by state, at a speed,
// from scaled time.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/animation/AnimationTrack.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/objects/GameObject.h"
#include "platform/timing/Time.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

// An absolute tolerance for each component, far below the change one frame makes in the clips
// here: the smallest step, x in "Run", is 1/64.
constexpr float kTolerance = 1e-4f;

// Checks are EXPECT, so one failure reports every component that is off and the test goes on.
void ExpectVector(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

struct TrackCase {
  std::string Name;
  std::vector<Keyframe> Keys;
  float Time;
  float Expected;  // x of the value
};

class TrackValue : public testing::TestWithParam<TrackCase> {};

// Evaluates a track directly, with no animator or rig, so a failure here points at the
// interpolation and not at playback.
TEST_P(TrackValue, IsAStraightLineBetweenItsKeys) {
  const AnimationTrack track("", AnimatedProperty::LocalPosition, GetParam().Keys);
  EXPECT_NEAR(track.Evaluate(GetParam().Time).x, GetParam().Expected, kTolerance);
}

// Puts each value in x and leaves y and z at zero, so a case can be written as plain time and
// value pairs.
std::vector<Keyframe> Xs(std::vector<std::pair<float, float>> timesAndValues) {
  std::vector<Keyframe> keys;
  for (auto [t, x] : timesAndValues) keys.push_back({t, {x, 0, 0}});
  return keys;
}

// Outside the keys the nearest end key holds; between two keys the value is linear: at 1.5 it is
// 10 + 0.5 × (4 - 10) = 7. Keys given out of order act as if sorted by time. Two keys at one time
// make a jump: the line before it runs to the first (10, so 5 at 0.5), and from that time on the
// second counts (20 at 1.0, 25 at 1.5). NaN compares false with everything, so its result has to
// be pinned on its own.
INSTANTIATE_TEST_SUITE_P(
    Keys, TrackValue,
    testing::Values(
        TrackCase{"OneKey", Xs({{0.5f, 3}}), 2.0f, 3},
        TrackCase{"BeforeTheFirstKey", Xs({{1, 2}, {2, 4}}), 0.25f, 2},
        TrackCase{"AfterTheLastKey", Xs({{1, 2}, {2, 4}}), 9.0f, 4},
        TrackCase{"FirstSegment", Xs({{0, 0}, {1, 10}, {2, 4}}), 0.3f, 3},
        TrackCase{"SecondSegment", Xs({{0, 0}, {1, 10}, {2, 4}}), 1.5f, 7},
        TrackCase{"OnAnInnerKey", Xs({{0, 0}, {1, 10}, {2, 4}}), 1.0f, 10},
        TrackCase{"KeysOutOfOrder", Xs({{2, 4}, {0, 0}, {1, 10}}), 1.75f, 5.5f},
        TrackCase{"SameTimeLaterWins", Xs({{0, 0}, {1, 10}, {1, 20}, {2, 20}}), 0.5f, 5},
        TrackCase{"SameTimeLaterWinsAfter", Xs({{0, 0}, {1, 10}, {1, 20}, {2, 30}}), 1.5f, 25},
        TrackCase{"SameTimeLaterWinsAtIt", Xs({{0, 0}, {1, 10}, {1, 20}, {2, 30}}), 1.0f, 20},
        TrackCase{"NotANumberIsTheFirstKey", Xs({{0, 1}, {1, 10}}),
                  std::numeric_limits<float>::quiet_NaN(), 1}),
    CaseName());

// A rig: "Enemy" with the animator, its child "Hips" and grandchild "Hips/Spine".
class AnimatorTest : public UiTest {
 protected:
  AnimatorTest()
      : enemy(world.CreateObject("Enemy")),
        hips(world.CreateObject("Hips", &enemy.GetTransform()).GetTransform()),
        spine(world.CreateObject("Spine", &hips).GetTransform()),
        animator(enemy.AddComponent<Animator>()) {
    // The hips move 2, 4, -8 over one second; "Idle" holds them at 5, 0, 0.
    controllerName = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Controllers go into a process-wide registry that outlives the test, so each is named after
    // the running test to keep one test from finding another's.
    AnimatorController controller(controllerName);
    controller.AddState("Walk", AnimationClip(false).Add("Hips", AnimatedProperty::LocalPosition,
                                                         {{0, {0, 0, 0}}, {1, {2, 4, -8}}}));
    controller.AddState("Run", AnimationClip(true).Add("Hips", AnimatedProperty::LocalPosition,
                                                       {{0, {0, 0, 0}}, {1, {1, 0, 0}}}));
    controller.AddState("Idle", AnimationClip(false).Add("Hips", AnimatedProperty::LocalPosition,
                                                         {{0, {5, 0, 0}}}));
    // Covers the three properties and the path forms: a nested child, the empty path for the
    // animator's own object, and "Tail", which the rig does not have. "Tail" stands before the
    // last track on purpose of coverage: skipping it must not stop the tracks after it.
    controller.AddState(
        "Turn",
        AnimationClip(false)
            .Add("Hips/Spine", AnimatedProperty::LocalEulerAngles,
                 {{0, {0, 0, 0}}, {1, {0, 90, 0}}})
            .Add("Hips/Spine", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {1, {3, 1, 1}}})
            .Add("Tail", AnimatedProperty::LocalPosition, {{0, {1, 1, 1}}})
            .Add("", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 0, 10}}}));
    animator.SetController(AnimatorControllers::Global().Add(std::move(controller)));
  }

  // Plays a state, shows its first pose, then runs `frames` frames of kDt (1/64 s).
  void PlayFor(const std::string& state, int frames) {
    // The first frame after Play shows time zero and does not advance it, so only `frames` counts
    // as elapsed. With 16 frames "Walk" is at 16/64 = 0.25 s and x is 0.5; if the extra frame
    // counted, x would be about 0.53.
    animator.Play(state);
    Frames(1);
    Frames(frames);
  }
  Vector3 Hips() const { return hips.LocalPosition(); }

  // Kept so that tests can look the controller up by name, from a second animator or from scene
  // data.
  std::string controllerName;
  GameObject& enemy;
  Transform& hips;
  Transform& spine;
  Animator& animator;
};

struct WalkCase {
  std::string Name;
  int Frames;
  Vector3 Expected;
};

class WalkPose : public AnimatorTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkPose, FollowsTheTwoKeysAndHoldsTheLast) {
  PlayFor("Walk", GetParam().Frames);
  ExpectVector(Hips(), GetParam().Expected);
}

// "Walk" lasts one second, so 64 frames reach its end and the fraction played is Frames / 64. At
// 200 frames, 3.125 s in, the last key still holds.
INSTANTIATE_TEST_SUITE_P(Frames, WalkPose,
                         testing::Values(WalkCase{"Start", 0, {0, 0, 0}},
                                         WalkCase{"Quarter", 16, {0.5f, 1, -2}},
                                         WalkCase{"Half", 32, {1, 2, -4}},
                                         WalkCase{"End", 64, {2, 4, -8}},
                                         WalkCase{"WellAfterTheEnd", 200, {2, 4, -8}}),
                         CaseName());

TEST_F(AnimatorTest, NonLoopingStateHoldsItsLastPoseAndItsTimeRunsOn) {
  PlayFor("Walk", 96);
  ExpectVector(Hips(), {2, 4, -8});
  // The pose stops at the last key but the normalised time is not clamped: 96 / 64 = 1.5.
  EXPECT_NEAR(animator.NormalizedTime(), 1.5f, kTolerance);
}

TEST_F(AnimatorTest, LoopingStateWraps) {
  PlayFor("Run", 80);  // 1.25 s into a 1 s loop
  ExpectVector(Hips(), {0.25f, 0, 0});
  // Only the pose wraps. The normalised time keeps the finished loops in its whole part.
  EXPECT_NEAR(animator.NormalizedTime(), 1.25f, kTolerance);
}

TEST_F(AnimatorTest, SpeedTwoDoublesProgress) {
  animator.Speed = 2.0f;
  PlayFor("Walk", 16);
  // 16 frames are 0.25 s, doubled to 0.5 s: halfway between the two keys.
  ExpectVector(Hips(), {1, 2, -4});
}

TEST_F(AnimatorTest, SpeedZeroFreezes) {
  animator.Speed = 0.0f;
  PlayFor("Walk", 16);
  ExpectVector(Hips(), {0, 0, 0});
}

TEST_F(AnimatorTest, TimeScaleApplies) {
  Time::SetTimeScale(0.5f);
  PlayFor("Walk", 32);
  // 32 frames are 0.5 real seconds but 0.25 scaled ones, a quarter of the way.
  ExpectVector(Hips(), {0.5f, 1, -2});
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheRigAndResumesWhereItStopped) {
  PlayFor("Walk", 16);
  animator.SetEnabled(false);
  // A pose set by hand shows whether the disabled animator still writes: one more write would
  // replace it.
  hips.SetLocalPosition({7, 7, 7});
  Frames(16);
  ExpectVector(Hips(), {7, 7, 7});
  animator.SetEnabled(true);
  Frames(16);
  // 16 frames before and 16 after make 0.5 s. Had time run on while disabled, it would be 0.75 s
  // and the pose {1.5, 3, -6}.
  ExpectVector(Hips(), {1, 2, -4});
}

TEST_F(AnimatorTest, PlaySwitchesStateAndRestarts) {
  PlayFor("Walk", 32);
  PlayFor("Idle", 0);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  ExpectVector(Hips(), {5, 0, 0});
  PlayFor("Walk", 0);
  ExpectVector(Hips(), {0, 0, 0});
  PlayFor("Walk", 16);
  PlayFor("Walk", 0);  // the current state again: back to its start
  ExpectVector(Hips(), {0, 0, 0});
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeStartsPartWay) {
  // The second argument is a fraction of the clip. The first frame shows exactly that point, and
  // the next 16 add a quarter, giving 0.75.
  animator.Play("Walk", 0.5f);
  Frames(1);
  ExpectVector(Hips(), {1, 2, -4});
  Frames(16);
  ExpectVector(Hips(), {1.5f, 3, -6});
}

TEST_F(AnimatorTest, StateWithoutAClipLeavesThePose) {
  PlayFor("Walk", 32);
  // The controller has no "Attack". The state name still changes, the hips keep the pose of "Walk"
  // at 0.5 s, and with no clip length to divide by the normalised time reads 0.
  PlayFor("Attack", 32);
  EXPECT_EQ(animator.CurrentState(), "Attack");
  ExpectVector(Hips(), {1, 2, -4});
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, RotationScaleAndOwnTransformTracksAndAMissingBoneIsSkipped) {
  // At half of the clip the angle is 45 of 90, the scale is midway from 1 to 3, and the enemy
  // itself is at 5 of 10.
  PlayFor("Turn", 32);
  ExpectVector(spine.LocalEulerAngles(), {0, 45, 0});
  ExpectVector(spine.LocalScale(), {2, 1, 1});
  ExpectVector(enemy.GetTransform().LocalPosition(), {0, 0, 5});
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenTheAnimatorWakes) {
  GameObject& other = world.CreateObject("Other");
  world.CreateObject("Hips", &other.GetTransform());
  // The object is switched off before the component is added, so the animator does not wake until
  // both fields are set. Waking it earlier would find no default state to play.
  other.SetActive(false);
  auto& second = other.AddComponent<Animator>();
  second.Controller = controllerName;
  second.DefaultState = "Idle";
  other.SetActive(true);
  // Checked before any frame: the state starts on activation, and the pose follows with the next
  // frame.
  EXPECT_EQ(second.CurrentState(), "Idle");
  Frames(1);
  ExpectVector(other.GetTransform().Find("Hips")->LocalPosition(), {5, 0, 0});
}

TEST_F(AnimatorTest, CopyFindsItsControllerByNameAndPlaysItsState) {
  PlayFor("Walk", 16);
  GameObject& copy = world.Instantiate(enemy);
  Animator* copied = copy.GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->CurrentState(), "Walk");
  Frames(1);
  // The copy takes over the state but not its progress. 32 frames give 0.5 s and {1, 2, -4};
  // carrying over the original's 0.25 s would give {1.5, 3, -6}.
  Frames(32);
  ExpectVector(copy.GetTransform().Find("Hips")->LocalPosition(), {1, 2, -4});
}

TEST_F(AnimatorTest, ControllerAddedAfterTheStateStartedIsPickedUpKeepingTheStateTime) {
  const std::string late = "Late" + controllerName;
  // No controller has this name yet. It also takes the place of the one set by the fixture, which
  // is why the hips stay at zero below.
  animator.Controller = late;
  PlayFor("Walk", 16);
  ExpectVector(Hips(), {0, 0, 0});
  AnimatorController controller(late);
  controller.AddState("Walk", AnimationClip(false).Add("Hips", AnimatedProperty::LocalPosition,
                                                       {{0, {0, 0, 0}}, {1, {4, 0, 0}}}));
  AnimatorControllers::Global().Add(std::move(controller));
  Frames(16);
  // State time ran on while no controller was found: 16 + 16 frames are 0.5 s, so x is 2. Counting
  // only from the moment the controller was added would give at most 1.
  ExpectVector(Hips(), {2, 0, 0});
}

TEST_F(AnimatorTest, ParametersReadBackWhatWasSet) {
  // A parameter that was never set reads as 0 or false rather than failing.
  EXPECT_EQ(animator.GetInteger("Walk"), 0);
  EXPECT_FALSE(animator.GetBool("Taunt"));
  animator.SetInteger("Walk", 2);
  animator.SetInteger("Idle", -1);
  animator.SetBool("Taunt", true);
  animator.SetBool("PickUp", false);
  EXPECT_EQ(animator.GetInteger("Walk"), 2);
  EXPECT_EQ(animator.GetInteger("Idle"), -1);
  EXPECT_TRUE(animator.GetBool("Taunt"));
  EXPECT_FALSE(animator.GetBool("PickUp"));
  animator.SetInteger("Walk", 0);
  animator.SetBool("Taunt", false);
  EXPECT_EQ(animator.GetInteger("Walk"), 0);
  EXPECT_FALSE(animator.GetBool("Taunt"));
  // Integer and boolean parameters of one name are separate.
  animator.SetBool("Walk", true);
  EXPECT_EQ(animator.GetInteger("Walk"), 0);
}

TEST_F(AnimatorTest, SceneDataNamesTheControllerAndDefaultState) {
  // The first raw string ends just after an opening JSON quote and the second begins with the
  // closing one, so the controller's name lands between them as a JSON string.
  assets.Write("scenes/Rig.json", R"({"objects": [
    {"id": "Boss", "components": [{"type": "Animator", "fields": {
      "Controller": ")" + controllerName +
                                      R"(", "DefaultState": "Walk", "Speed": 2}}]},
    {"id": "Hips", "parent": "Boss"}]})");
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Rig");
  // The load must succeed before the lookups below make sense, so it is an ASSERT and prints the
  // loader's own error.
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  GameObject* boss = world.Find("Boss");
  ASSERT_NE(boss, nullptr);
  Frames(1);
  Frames(8);  // 0.125 s at speed 2
  // 0.25 s of clip time is a quarter of "Walk". The hips are found as a child of the boss, so the
  // scene's parent link is checked as well.
  ExpectVector(boss->GetTransform().Find("Hips")->LocalPosition(), {0.5f, 1, -2});
}

}  // namespace
}  // namespace klonkeroo::test
