// Controllers read from assets/animations: a good file plays like one built in code; a wrong
// one is refused with the file and the place named, and nothing plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/objects/GameObject.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

class ControllerFile : public UiTest {
 protected:
  // A unique name per test, since the controllers outlive each test's engine.
  std::string Name() const {
    // In a parameterised test the name also holds a slash and the case's suffix, so each case gets
    // a file of its own, in a folder below animations.
    return std::string("File") + testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  // Gives the error texts in the order they were reported. Tests compare the whole list, so an
  // unexpected extra error fails them as well.
  std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const RecordedEvent& e : engine.Events().OfType("error")) {
      if (const EventValue* text = e.Find("text")) texts.push_back(std::get<std::string>(*text));
    }
    return texts;
  }
};

// Goes the whole way from scene data to pose: the scene names the controller, the controller is
// read from its file, and DefaultState starts playing without a call to Play.
TEST_F(ControllerFile, NamedInSceneDataPlaysItsStates) {
  assets.Write("animations/" + Name() + ".json", R"({"states": {
    "Taunt": {"loop": true, "tracks": [
      {"path": "Arm", "property": "LocalEulerAngles",
       "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [0, 0, 80]}]},
      {"property": "LocalScale", "keys": [{"t": 0, "value": [1, 2, 3]}]}]}}})");
  // The Controller field holds the bare name, without the folder or ".json", so it must match the
  // file written above.
  assets.Write("scenes/Rig.json", R"({"objects": [
    {"id": "Enemy", "components": [{"type": "Animator", "fields": {
      "Controller": ")" + Name() + R"(", "DefaultState": "Taunt"}}]},
    {"id": "Arm", "parent": "Enemy"}]})");
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Rig");
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  Frames(1);
  Frames(80);  // 1.25 s into a 1 s loop
  GameObject* enemy = world.Find("Enemy");
  ASSERT_NE(enemy, nullptr);
  // 80 frames of 1/64 s are 1.25 s, which is 0.25 s into the second round: 0.25 * 80 degrees = 20.
  // Without the loop the arm would have stopped at 80.
  EXPECT_NEAR(enemy->GetTransform().Find("Arm")->LocalEulerAngles().z, 20.0f, 1e-3f);
  // The scale track has no path, so it acts on the object that carries the Animator.
  EXPECT_EQ(enemy->GetTransform().LocalScale(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ControllerFile, TransitionsReadInTheirOrderWithConditionsExceptionsAndExitTime) {
  // The first three states have no tracks, which is allowed. Attack does not loop and lasts 0.5 s,
  // the time of its last key. The "comment" key in the last transition must be accepted, although
  // other unknown keys are refused.
  assets.Write("animations/" + Name() + ".json", R"({"states": {
    "Idle 2": {"loop": true}, "Walk": {"loop": true}, "Taunt": {"loop": true},
    "Attack": {"tracks": [{"property": "LocalScale", "keys": [
      {"t": 0, "value": [1, 1, 1]}, {"t": 0.5, "value": [2, 2, 2]}]}]}},
   "transitions": [
    {"from": "Any", "except": ["Attack", "Taunt"], "to": "Walk",
     "when": [{"bool": "Walk", "is": true}, {"int": "Idle", "notEquals": 0}]},
    {"from": "Any", "except": ["Attack", "Taunt", "Walk"], "to": "Idle 2",
     "when": [{"int": "Idle", "equals": 2}, {"bool": "Walk", "is": false}]},
    {"from": ["Attack"], "to": "Taunt", "when": [{"bool": "Taunt", "is": true}], "exitTime": 1,
     "comment": "back once the blow has landed"}]})");
  const auto controller = AnimatorControllers::Global().Find(Name());
  ASSERT_NE(controller, nullptr) << (Errors().empty() ? "" : Errors()[0]);
  const std::vector<AnimatorTransition>& read = controller->Transitions();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].To, "Walk");
  // "Any" in the file becomes an empty From list, the same form that transitions built in code
  // use.
  EXPECT_TRUE(read[0].From.empty());
  EXPECT_EQ(read[1].Except, (std::vector<std::string>{"Attack", "Taunt", "Walk"}));
  EXPECT_EQ(read[2].From, std::vector<std::string>{"Attack"});
  EXPECT_EQ(read[2].ExitTime, 1.0f);
  // A transition without "exitTime" has no value at all, which differs from an exit time of 0.
  EXPECT_FALSE(read[0].ExitTime.has_value());

  GameObject& enemy = world.CreateObject("Enemy");
  auto& animator = enemy.AddComponent<Animator>();
  animator.SetController(controller);
  // Play has not been called, so the state is reached by a transition alone. The one to Walk is
  // tried first and fails because Walk is unset; the next finds Idle equal to 2 and Walk false.
  animator.SetInteger("Idle", 2);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Idle 2");
  // Idle is still 2, so "notEquals": 0 holds, and Walk was the only condition missing for the
  // first transition.
  animator.SetBool("Walk", true);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Walk");
  animator.SetBool("Taunt", true);
  // Both "Any" transitions list Attack as an exception, so only the third can leave it, and that
  // one has its condition met from the start and waits just for the exit time.
  animator.Play("Attack");
  Frames(1);
  Frames(31);  // 31/32 of the blow
  EXPECT_EQ(animator.CurrentState(), "Attack");
  // Exit time counts in lengths of the clip, not seconds: the 32nd step reaches 32/64 = 0.5 s,
  // which is 1 for this clip.
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Taunt");
  EXPECT_TRUE(Errors().empty());
}

// ButtonBindingTests.cpp has another struct of this name; the two stay apart because each is in an
// unnamed namespace.
struct BrokenCase {
  std::string Name;
  std::string Content;
  std::string Message;  // what the error must say after the file name
};

class BrokenFile : public ControllerFile, public testing::WithParamInterface<BrokenCase> {};

// The whole list of errors is compared, so the file, the place and the wording must match exactly,
// and a single fault may not set off further messages.
TEST_P(BrokenFile, IsRefusedWithItsPlaceNamedAndOnlyOnce) {
  const std::string name = Name() + GetParam().Name;
  assets.Write("animations/" + name + ".json", GetParam().Content);
  EXPECT_EQ(AnimatorControllers::Global().Find(name), nullptr);
  // The second lookup must fail as quietly as a known refusal: it finds nothing again but adds no
  // second error.
  EXPECT_EQ(AnimatorControllers::Global().Find(name), nullptr);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"animations/" + name + ".json: " + GetParam().Message});
}

// KEYS marks the spot that WithKeys fills. The search is case-sensitive, so the "keys" before it
// is not touched.
constexpr const char* kTrack =
    R"({"states": {"Walk": {"tracks": [{"property": "LocalPosition", "keys": [KEYS]}]}}})";

// Takes the inside of the key list without its brackets; an empty string therefore gives an empty
// list, as the NoKeys case needs.
std::string WithKeys(const std::string& keys) {
  std::string text = kTrack;
  text.replace(text.find("KEYS"), 4, keys);
  return text;
}

// A controller with the states "Walk" and "Idle" and the given transitions.
std::string WithTransitions(const std::string& transitions) {
  // The text goes in as it is and must be a complete JSON value. It need not be a list: "{}" makes
  // the TransitionsNotList case.
  return R"({"states": {"Walk": {}, "Idle": {}}, "transitions": )" + transitions + "}";
}

// Places are written as a path from the top of the file, with list positions counted from 0: the
// short value in the second key is keys[1]. Values are not converted, so 1 is no boolean and "0"
// is no number. Two rows sit at the edge of a type: 1e39 is beyond the largest float, about
// 3.4e38, and 2147483648 is one more than a signed 32-bit integer holds. FromMissingState puts a
// good transition first, so that the index in the message has to be 1.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFile,
    testing::Values(
        BrokenCase{"NoStates", R"({"clips": {}})", "(top): unknown key \"clips\""},
        BrokenCase{"StatesNotObject", R"({"states": []})",
                   "states: must be an object of states by name"},
        BrokenCase{"LoopNotBool", R"({"states": {"Walk": {"loop": 1}}})",
                   "states.Walk.loop: must be true or false"},
        BrokenCase{"UnknownProperty",
                   R"({"states": {"Walk": {"tracks": [{"property": "Colour", "keys": []}]}}})",
                   "states.Walk.tracks[0].property: must be LocalPosition, LocalEulerAngles or "
                   "LocalScale"},
        BrokenCase{"NoKeys", WithKeys(""),
                   "states.Walk.tracks[0].keys: must be a list of at least one key"},
        BrokenCase{"NegativeTime", WithKeys(R"({"t": -1, "value": [0, 0, 0]})"),
                   "states.Walk.tracks[0].keys[0].t: must not be negative"},
        BrokenCase{"ShortValue",
                   WithKeys(R"({"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [0, 0]})"),
                   "states.Walk.tracks[0].keys[1].value: must be [x, y, z]"},
        BrokenCase{"HugeNumber", WithKeys(R"({"t": 0, "value": [0, 1e39, 0]})"),
                   "states.Walk.tracks[0].keys[0].value[1]: must be a finite number"},
        BrokenCase{"TextTime", WithKeys(R"({"t": "0", "value": [0, 0, 0]})"),
                   "states.Walk.tracks[0].keys[0].t: must be a number"},
        BrokenCase{"StateCalledAny", R"({"states": {"Any": {}}})",
                   "states.Any: \"Any\" stands for every state in transitions"},
        BrokenCase{"TransitionsNotList", WithTransitions("{}"), "transitions: must be a list"},
        BrokenCase{"TransitionWithoutTo", WithTransitions(R"([{"from": "Any"}])"),
                   "transitions[0]: needs \"from\" and \"to\""},
        BrokenCase{"UnknownTransitionKey",
                   WithTransitions(R"([{"from": "Any", "to": "Walk", "if": []}])"),
                   "transitions[0]: unknown key \"if\""},
        BrokenCase{"ToMissingState", WithTransitions(R"([{"from": "Any", "to": "Run"}])"),
                   "transitions[0].to: no state \"Run\""},
        BrokenCase{"FromMissingState", WithTransitions(R"([{"from": "Idle", "to": "Walk"},
                                       {"from": "Fly", "to": "Idle"}])"),
                   "transitions[1].from: no state \"Fly\""},
        BrokenCase{"FromListMissingState",
                   WithTransitions(R"([{"from": ["Walk", "Fly"], "to": "Walk"}])"),
                   "transitions[0].from[1]: no state \"Fly\""},
        BrokenCase{"FromEmptyList", WithTransitions(R"([{"from": [], "to": "Walk"}])"),
                   "transitions[0].from: must name at least one state"},
        BrokenCase{"ExceptWithoutAny",
                   WithTransitions(R"([{"from": "Walk", "except": ["Walk"], "to": "Walk"}])"),
                   "transitions[0].except: only a transition from \"Any\" has exceptions"},
        BrokenCase{"ConditionWithoutParameter",
                   WithTransitions(R"([{"from": "Any", "to": "Walk", "when": [{"is": true}]}])"),
                   "transitions[0].when[0]: needs one of \"int\" or \"bool\""},
        BrokenCase{"BoolComparedWithNumber",
                   WithTransitions(R"([{"from": "Any", "to": "Walk", "when": [
                     {"bool": "Walk", "equals": 1}]}])"),
                   "transitions[0].when[0]: a bool condition needs \"is\" and nothing else"},
        BrokenCase{"IntWithoutComparison",
                   WithTransitions(R"([{"from": "Any", "to": "Walk", "when": [
                     {"int": "Idle", "equals": 1}, {"int": "Idle", "is": true}]}])"),
                   "transitions[0].when[1]: an int condition needs one of \"equals\" or "
                   "\"notEquals\""},
        BrokenCase{"IntNotWhole", WithTransitions(R"([{"from": "Any", "to": "Walk", "when": [
                     {"int": "Idle", "equals": 1.5}]}])"),
                   "transitions[0].when[0].equals: must be a whole number"},
        BrokenCase{"IntTooBig", WithTransitions(R"([{"from": "Any", "to": "Walk", "when": [
                     {"int": "Idle", "notEquals": 2147483648}]}])"),
                   "transitions[0].when[0].notEquals: must fit in 32 bits"},
        BrokenCase{"NegativeExitTime",
                   WithTransitions(R"([{"from": "Any", "to": "Walk", "exitTime": -0.5}])"),
                   "transitions[0].exitTime: must not be negative"}),
    CaseName());

TEST_F(ControllerFile, NotJsonIsRefused) {
  const std::string name = Name();
  // The text breaks off where a value must follow, so parsing itself fails before any key can be
  // checked.
  assets.Write("animations/" + name + ".json", "{\"states\": ");
  EXPECT_EQ(AnimatorControllers::Global().Find(name), nullptr);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Only the start is compared, since the rest is the parser's own wording; rfind with position 0
  // returns 0 just when the text begins with the prefix.
  EXPECT_EQ(errors[0].rfind("animations/" + name + ".json: not JSON: ", 0), 0u) << errors[0];
}

// Unlike a wrong file, a name that leads to no controller is no error, so a caller learns of it
// only from the null result.
TEST_F(ControllerFile, MissingFileOrNameOutsideTheFolderFindsNothingQuietly) {
  // This file really exists one folder above animations, so the null for "../secret" cannot come
  // from the file being absent.
  assets.Write("secret.json", R"({"states": {}})");
  EXPECT_EQ(AnimatorControllers::Global().Find(Name()), nullptr);
  EXPECT_EQ(AnimatorControllers::Global().Find("../secret"), nullptr);
  EXPECT_EQ(AnimatorControllers::Global().Find(""), nullptr);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ControllerFile, ControllerAddedInCodeWinsOverAFile) {
  assets.Write("animations/" + Name() + ".json", R"({"states": {"FromFile": {}}})");
  AnimatorController code(Name());
  code.AddState("FromCode", AnimationClip());
  // Added before the first Find of this name, while the file of the same name already exists, so
  // both are on offer when Find has to choose.
  AnimatorControllers::Global().Add(std::move(code));
  const auto found = AnimatorControllers::Global().Find(Name());
  ASSERT_NE(found, nullptr);
  // Each source has a state the other lacks, so the two checks show which one was found and that
  // they were not merged.
  EXPECT_NE(found->FindClip("FromCode"), nullptr);
  EXPECT_EQ(found->FindClip("FromFile"), nullptr);
}

}  // namespace
}  // namespace klonkeroo::test
