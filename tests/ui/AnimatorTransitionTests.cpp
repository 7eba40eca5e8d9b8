// Transitions: the animator leaves a state by itself when its parameters say so, tried in order,
// never to the state already playing, at most once a frame, waiting for an exit time when asked.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/objects/GameObject.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

using Condition = AnimatorCondition;

// A rig whose hips stand at a different x in each state, so the pose tells the state: A 1,
// B 2, C 3, D 4; "Once" moves them from 10 to 11 over one second and stops.
class Transitions : public UiTest {
 protected:
  // The members are filled in the order they are declared below, and hips and animator are both
  // built from enemy, so enemy must stay first. Hips is a child of Enemy, which lets the clips
  // reach it by the path "Hips" from the object that carries the Animator.
  Transitions()
      : enemy(world.CreateObject("Enemy")),
        hips(world.CreateObject("Hips", &enemy.GetTransform()).GetTransform()),
        animator(enemy.AddComponent<Animator>()) {}

  // Builds a fresh controller with the same five states and adds the transitions in the order of
  // the list, since that order decides which is tried first.
  void Use(const std::vector<AnimatorTransition>& transitions) {
    AnimatorController controller("Transitions");
    const char* names[] = {"A", "B", "C", "D"};
    // A single key at time 0 holds the hips still, so tests can compare HipsX() exactly: i = 0
    // puts A at x 1, i = 3 puts D at x 4.
    for (int i = 0; i < 4; ++i) {
      controller.AddState(names[i], AnimationClip(true).Add("Hips", AnimatedProperty::LocalPosition,
                                                            {{0, {i + 1.0f, 0, 0}}}));
    }
    controller.AddState("Once", AnimationClip(false).Add("Hips", AnimatedProperty::LocalPosition,
                                                         {{0, {10, 0, 0}}, {1, {11, 0, 0}}}));
    for (const AnimatorTransition& t : transitions) controller.AddTransition(t);
    // The controller is moved from here and must not be used after this line.
    animator.SetController(std::make_shared<const AnimatorController>(std::move(controller)));
  }
  float HipsX() const { return hips.LocalPosition().x; }

  GameObject& enemy;
  Transform& hips;
  Animator& animator;
};

// An empty from means the transition may leave any state. Except and ExitTime keep their defaults,
// and a test that needs them sets them on the result before passing it to Use.
AnimatorTransition Between(std::vector<std::string> from, std::string to,
                           std::vector<Condition> when = {}) {
  AnimatorTransition t;
  t.From = std::move(from);
  t.To = std::move(to);
  t.Conditions = std::move(when);
  return t;
}

// Parameters a row does not list stay unset, which the rows about unset values rely on.
struct ConditionCase {
  std::string Name;
  std::vector<Condition> When;
  std::vector<std::pair<std::string, std::int32_t>> Integers;
  std::vector<std::pair<std::string, bool>> Bools;
  bool Fires;
};

class ConditionsOf : public Transitions, public testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionsOf, DecideWhetherTheTransitionFires) {
  Use({Between({"A"}, "B", GetParam().When)});
  animator.Play("A");
  for (const auto& [name, value] : GetParam().Integers) animator.SetInteger(name, value);
  for (const auto& [name, value] : GetParam().Bools) animator.SetBool(name, value);
  // One frame must both take the transition and apply the new pose, so the state and the hips are
  // checked after the same frame.
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), GetParam().Fires ? "B" : "A");
  EXPECT_EQ(HipsX(), GetParam().Fires ? 2.0f : 1.0f);
}

// An unset integer reads as 0 and an unset bool as false. Integers and bools of the same name are
// kept apart: Walk set to true does not satisfy Equals("Walk", 1). With several conditions all
// must hold, so Idle 1 against a wanted 2 blocks the transition although Walk is true.
INSTANTIATE_TEST_SUITE_P(
    Table, ConditionsOf,
    testing::Values(
        ConditionCase{"None", {}, {}, {}, true},
        ConditionCase{"IntEquals", {Condition::Equals("Idle", 3)}, {{"Idle", 3}}, {}, true},
        ConditionCase{"IntEqualsOther", {Condition::Equals("Idle", 3)}, {{"Idle", 4}}, {}, false},
        ConditionCase{"IntUnsetIsZero", {Condition::Equals("Idle", 0)}, {}, {}, true},
        ConditionCase{"IntNotEquals", {Condition::NotEquals("Idle", 3)}, {{"Idle", -3}}, {}, true},
        ConditionCase{
            "IntNotEqualsSame", {Condition::NotEquals("Idle", 3)}, {{"Idle", 3}}, {}, false},
        ConditionCase{"BoolTrue", {Condition::IsTrue("Walk")}, {}, {{"Walk", true}}, true},
        ConditionCase{"BoolTrueUnset", {Condition::IsTrue("Walk")}, {}, {}, false},
        ConditionCase{"BoolFalse", {Condition::IsFalse("Walk")}, {}, {{"Walk", false}}, true},
        ConditionCase{
            "BoolFalseWhenSet", {Condition::IsFalse("Walk")}, {}, {{"Walk", true}}, false},
        ConditionCase{"IntDoesNotReadTheBoolOfItsName",
                      {Condition::Equals("Walk", 1)},
                      {},
                      {{"Walk", true}},
                      false},
        ConditionCase{"AllHold",
                      {Condition::IsTrue("Walk"), Condition::Equals("Idle", 2)},
                      {{"Idle", 2}},
                      {{"Walk", true}},
                      true},
        ConditionCase{"OneOfTwoFails",
                      {Condition::IsTrue("Walk"), Condition::Equals("Idle", 2)},
                      {{"Idle", 1}},
                      {{"Walk", true}},
                      false}),
    CaseName());

TEST_F(Transitions, ExitTimeWaitsForTheStateToPlayThatFarAndTheNewStateStartsAtItsStart) {
  AnimatorTransition back = Between({"Once"}, "B");
  back.ExitTime = 1.0f;
  Use({back});
  animator.Play("Once");
  // The first frame after Play shows the clip at its start; time moves from the next one, 1/64 s a
  // frame. The 63 frames that follow therefore reach x = 10 + 63/64 = 10.984.
  Frames(1);
  Frames(63);  // 63/64 of the clip
  EXPECT_EQ(animator.CurrentState(), "Once");
  EXPECT_NEAR(HipsX(), 10.984f, 1e-3f);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "B");
  EXPECT_EQ(HipsX(), 2.0f);
  // The new state begins at 0 in the frame that enters it, with no time carried over from Once.
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(Transitions, ExitTimePartWay) {
  AnimatorTransition half = Between({"Once"}, "B");
  half.ExitTime = 0.5f;
  Use({half});
  animator.Play("Once");
  Frames(1);
  // 31 frames reach 31/64, just short of the half; the next one reaches 32/64 = 0.5, and meeting
  // the exit time exactly is enough.
  Frames(31);
  EXPECT_EQ(animator.CurrentState(), "Once");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "B");
}

// Use adds no state called "Missing", yet Play still makes it current. With no clip to wait for,
// even an exit time of 1 is met on the first frame.
TEST_F(Transitions, StateWithoutAClipHasPlayedThroughAtOnce) {
  AnimatorTransition out = Between({"Missing"}, "C");
  out.ExitTime = 1.0f;
  Use({out});
  animator.Play("Missing");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "C");
}

// Both orders are run, so neither the target's name nor its place among the states can explain the
// winner. The unconditional transition to D could fire too, and loses only because it comes last.
TEST_F(Transitions, FirstInOrderWins) {
  for (const auto& [first, second] : {std::pair{"B", "C"}, std::pair{"C", "B"}}) {
    Use({Between({"A"}, first, {Condition::IsTrue("Go")}),
         Between({"A"}, second, {Condition::IsTrue("Go")}), Between({}, "D")});
    animator.SetBool("Go", true);
    animator.Play("A");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), first);
  }
}

// The first transition's condition holds, but its target A is already playing. If it counted, it
// would use up the frame and A would stay; it is skipped instead and the second one fires.
TEST_F(Transitions, NeverToTheStatePlayingSoTheNextOneIsTried) {
  Use({Between({}, "A", {Condition::IsTrue("Go")}), Between({"A"}, "B")});
  animator.SetBool("Go", true);
  animator.Play("A");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "B");
}

// All three transitions could fire at once, so a chain within one frame would show D straight
// away. D has no way out and repeats in the fourth frame.
TEST_F(Transitions, AtMostOneAFrame) {
  Use({Between({"A"}, "B"), Between({"B"}, "C"), Between({"C"}, "D")});
  animator.Play("A");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    seen.push_back(animator.CurrentState());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "D", "D"}));
  EXPECT_EQ(HipsX(), 4.0f);
}

TEST_F(Transitions, FromAListLeavesOnlyThoseStates) {
  Use({Between({"A", "C"}, "D")});
  for (const auto& [from, after] :
       {std::pair{"A", "D"}, std::pair{"B", "B"}, std::pair{"C", "D"}}) {
    animator.Play(from);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), after) << from;
  }
}

// Walk stays true for all four rounds, so only the exceptions hold C and Once back. The 100 frames
// outlast the 64 of Once, which shows that a finished clip does not leave its state by itself.
TEST_F(Transitions, AnyLeavesEveryStateButItsExceptionsAndPlayedOnesStay) {
  AnimatorTransition walk = Between({}, "B", {Condition::IsTrue("Walk")});
  walk.Except = {"C", "Once"};
  Use({walk});
  animator.SetBool("Walk", true);
  for (const auto& [from, after] :
       {std::pair{"A", "B"}, std::pair{"C", "C"}, std::pair{"D", "B"}, std::pair{"Once", "Once"}}) {
    animator.Play(from);
    Frames(1);
    Frames(100);
    EXPECT_EQ(animator.CurrentState(), after) << from;
  }
}

TEST_F(Transitions, ParametersChangedLaterStillCount) {
  Use({Between({"A"}, "B", {Condition::Equals("Idle", 2)})});
  animator.Play("A");
  Frames(10);
  EXPECT_EQ(animator.CurrentState(), "A");
  animator.SetInteger("Idle", 2);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "B");
}

TEST_F(Transitions, DisabledAnimatorStaysPut) {
  Use({Between({"A"}, "B", {Condition::IsTrue("Go")})});
  animator.Play("A");
  Frames(1);
  animator.SetEnabled(false);
  // Go is set while the animator is disabled: the value is kept, but no transition is judged until
  // the first frame after it is enabled again.
  animator.SetBool("Go", true);
  Frames(4);
  EXPECT_EQ(animator.CurrentState(), "A");
  animator.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "B");
}

}  // namespace
}  // namespace klonkeroo::test
