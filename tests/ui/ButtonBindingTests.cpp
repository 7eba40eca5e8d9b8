// Buttons of a level screen made in a scene file call the operation their data binds them to,
// with the argument the file gives, after their code listeners; a broken binding is reported
// once and calls nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objects/GameObject.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

// The component a level screen's buttons drive.
class LevelPicker : public Component {
 public:
  // The log of operations called, in order. Tests also let listeners write here, so that the order
  // between the two can be seen.
  std::vector<std::string> Calls;

  void Refresh() { Calls.push_back("Refresh"); }
  void OpenLevel(std::int32_t level) { Calls.push_back("OpenLevel " + std::to_string(level)); }
  void SetMuted(bool muted) { Calls.push_back(muted ? "SetMuted true" : "SetMuted false"); }
};

// A base, so the picker is registered before the engine (and its loader) is built.
struct PickerRegistration {
  PickerRegistration() {
    // The registry is global while the fixture is built anew for each test, so a static local
    // keeps the registration to once per process. The names given to Call are the ones a button's
    // Operation must match.
    static const bool registered = [] {
      TypeRegistry::Global()
          .Register<LevelPicker>("LevelPicker")
          .Call("Refresh", &LevelPicker::Refresh)
          .Call("OpenLevel", &LevelPicker::OpenLevel)
          .Call("SetMuted", &LevelPicker::SetMuted);
      return true;
    }();
    (void)registered;
  }
};

// The upper buttons work and the last four are each broken in one way. Level7 and Mute also carry
// an argument of the kind they do not use, which must be ignored: Mute passes true, not its 4.
// Unmute leaves BoolArgument out and so passes false. "picker" is the id of the component,
// "Picker" that of its object.
constexpr const char* kLevelScreen = R"({"objects": [
  {"id": "Screen", "components": [{"type": "Canvas"}]},
  {"id": "Picker", "parent": "Screen", "components": [{"type": "LevelPicker", "id": "picker"}]},
  {"id": "Refresh", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "Refresh"}}]},
  {"id": "Level7", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "OpenLevel", "Argument": "Int", "IntArgument": 7,
    "BoolArgument": true}}]},
  {"id": "Mute", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "Picker"}, "Operation": "SetMuted", "Argument": "Bool",
    "BoolArgument": true, "IntArgument": 4}}]},
  {"id": "Unmute", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "SetMuted", "Argument": "Bool"}}]},
  {"id": "Locked", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Interactable": false, "Target": {"ref": "picker"}, "Operation": "Refresh"}}]},
  {"id": "Unbound", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Operation": "Refresh"}}]},
  {"id": "Misnamed", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "OpenLevels", "Argument": "Int"}}]},
  {"id": "IntToBool", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "SetMuted", "Argument": "Int", "IntArgument": 1}}]},
  {"id": "NothingToInt", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "OpenLevel"}}]},
  {"id": "IntToNothing", "parent": "Screen", "components": [{"type": "Button", "fields": {
    "Target": {"ref": "picker"}, "Operation": "Refresh", "Argument": "Int"}}]}
]})";

// Bases are built in the order they are listed, so PickerRegistration must stay ahead of UiTest.
class ButtonBinding : private PickerRegistration, public UiTest {
 protected:
  // The scene file has to be written before LoadNow reads it. A constructor cannot use the ASSERT
  // macros, as they return a value, so a failed load is recorded with EXPECT.
  ButtonBinding() {
    assets.Write("scenes/LevelScreen.json", kLevelScreen);
    const SceneLoadResult loaded = engine.Scenes().LoadNow("LevelScreen");
    EXPECT_TRUE(loaded.Ok) << loaded.Error;
    Frames(1);
  }

  // The buttons are children of Screen, so the path is put together here and tests give only the
  // object's name, which is also printed when a lookup fails.
  Button& ButtonOf(const std::string& name) {
    GameObject* object = world.Find("Screen/" + name);
    EXPECT_NE(object, nullptr) << name;
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }

  // Looks the picker up on each call, so it may be used only while the Picker object exists.
  LevelPicker& Picker() { return *world.Find("Screen/Picker")->GetComponent<LevelPicker>(); }

  // Collects the texts of the error events reported so far in this test's engine; an event without
  // a text is left out.
  std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const RecordedEvent& e : engine.Events().OfType("error")) {
      if (const EventValue* text = e.Find("text")) texts.push_back(std::get<std::string>(*text));
    }
    return texts;
  }
};

struct BoundCase {
  const char* Name;  // the button's object
  const char* Called;
};

class BoundButton : public ButtonBinding, public testing::WithParamInterface<BoundCase> {};

// The listener writes into the picker's own log, so one comparison covers the calls and their
// order. A pointer click and a direct Click must do the same, hence the doubled list: Level7 gives
// listener, OpenLevel 7, listener, OpenLevel 7.
TEST_P(BoundButton, CallsItsOperationWithTheScenesArgumentAfterTheListeners) {
  Button& button = ButtonOf(GetParam().Name);
  LevelPicker& picker = Picker();
  button.AddListener([&picker] { picker.Calls.push_back("listener"); });
  button.OnPointerClick(PointerEvent{});
  button.Click();
  EXPECT_EQ(picker.Calls, (std::vector<std::string>{"listener", GetParam().Called, "listener",
                                                    GetParam().Called}));
  EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoundButton,
                         testing::Values(BoundCase{"Refresh", "Refresh"},
                                         BoundCase{"Level7", "OpenLevel 7"},
                                         BoundCase{"Mute", "SetMuted true"},
                                         BoundCase{"Unmute", "SetMuted false"}),
                         CaseName());

// Reason is only a fragment of the expected error text, not the whole message.
struct BrokenCase {
  const char* Name;  // the button's object
  const char* Operation;
  const char* Reason;
};

class BrokenBinding : public ButtonBinding, public testing::WithParamInterface<BrokenCase> {};

// Three clicks must leave a single error, yet the listeners run each time, because a broken
// binding does not stop the rest of the click.
TEST_P(BrokenBinding, IsReportedOnceNamingButtonTypeAndOperationAndCallsNothing) {
  Button& button = ButtonOf(GetParam().Name);
  int listened = 0;
  button.AddListener([&listened] { ++listened; });
  for (int i = 0; i < 3; ++i) button.Click();
  EXPECT_EQ(listened, 3);
  EXPECT_TRUE(Picker().Calls.empty());
  const std::vector<std::string> errors = Errors();
  // An ASSERT, because errors[0] is read below and the list must not be empty there.
  ASSERT_EQ(errors.size(), 1u);
  for (const std::string& part :
       {std::string("Screen/") + GetParam().Name, std::string("LevelPicker"),
        std::string(GetParam().Operation), std::string(GetParam().Reason)}) {
    EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0] << " lacks " << part;
  }
}

// Arguments are not converted: the integer 1 is refused where a boolean is wanted. A missing
// argument is refused by OpenLevel, and a surplus one by Refresh.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BrokenBinding,
    testing::Values(BrokenCase{"Misnamed", "OpenLevels", "no operation"},
                    BrokenCase{"IntToBool", "SetMuted", "takes a boolean"},
                    BrokenCase{"NothingToInt", "OpenLevel", "takes an integer"},
                    BrokenCase{"IntToNothing", "Refresh", "takes no argument"}),
    CaseName());

TEST_F(ButtonBinding, ANonInteractableButtonCallsNothing) {
  Button& locked = ButtonOf("Locked");
  locked.Click();
  EXPECT_TRUE(Picker().Calls.empty());
  // Interactable is read at the time of the click, so changing it takes effect at once. The log
  // then holds one Refresh, which shows that the earlier click was dropped and not kept for later.
  locked.Interactable = true;
  locked.Click();
  EXPECT_EQ(Picker().Calls, (std::vector<std::string>{"Refresh"}));
}

TEST_F(ButtonBinding, AButtonOnAnInactiveObjectCallsNothing) {
  Button& refresh = ButtonOf("Refresh");
  refresh.GetGameObject().SetActive(false);
  refresh.Click();
  EXPECT_TRUE(Picker().Calls.empty());
}

// Having no target is not a broken binding: Unbound names an operation but no target, and Refresh
// loses its target while the game runs. Neither may report an error.
TEST_F(ButtonBinding, AMissingOrDestroyedTargetIsSilent) {
  ButtonOf("Unbound").Click();
  Button& refresh = ButtonOf("Refresh");
  world.Destroy(*world.Find("Screen/Picker"));
  // A frame has to pass before the checks that the destroyed object is gone. The button's Target
  // then reads as null instead of pointing at the old component.
  Frames(1);
  ASSERT_EQ(world.Find("Screen/Picker"), nullptr);
  EXPECT_EQ(refresh.Target.Get(), nullptr);
  refresh.Click();
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ButtonBinding, AnObjectReferenceBindsItsFirstComponentOfAnyType) {
  // "Mute" names the picker's object, not the component: the picker is its one component.
  EXPECT_EQ(ButtonOf("Mute").Target.Get(), &Picker());
  // Refresh refers to the component by its own id and must end at the same picker.
  EXPECT_EQ(ButtonOf("Refresh").Target.Get(), &Picker());
}

}  // namespace
}  // namespace klonkeroo::test
