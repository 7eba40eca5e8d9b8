// Registered operations take no argument, an integer or a boolean; each is called only with
// a value of its own kind, and Invoke, having no value to pass, schedules only the first.

#include <gmock/gmock.h>

#include "platform/scenes/TypeRegistry.h"
#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Looks up operations by name on a recorder's registered type and calls them with values of
// fitting and unfitting kinds. Each row gives the kind the registration must report, the value to
// pass and the log entry it must cause; a null entry means the call returns false and logs
// nothing. A second group goes through Invoke and checks that operations needing a value are
// turned down before anything is queued.
struct OperationCase {
  const char* Name;
  const char* Operation;
  CallArgument Argument;
  CallValue Value;
  const char* Logged;  // nullptr: the value does not fit and nothing is called
};

class RegisteredOperation : public EngineTest, public testing::WithParamInterface<OperationCase> {};

TEST_P(RegisteredOperation, RunsOnlyWithAValueOfItsArgumentKind) {
  GameObject& object = world.CreateObject("Host");
  Recorder& host = AddRecorder(object, "Host");
  // Adding the recorder has already logged Awake and OnEnable, which would spoil the exact
  // comparisons below.
  HookLog().clear();
  const CallInfo* call = host.Type()->FindOperation(GetParam().Operation);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Argument, GetParam().Argument);
  // Only an operation without an argument can be held as a plain call.
  EXPECT_EQ(host.Type()->FindCall(GetParam().Operation) != nullptr,
            GetParam().Argument == CallArgument::None);

  const bool called = call->Call(host, GetParam().Value);
  EXPECT_EQ(called, GetParam().Logged != nullptr);
  if (GetParam().Logged != nullptr) {
    EXPECT_THAT(Log(), ElementsAre(std::string("Host:") + GetParam().Logged));
  } else {
    EXPECT_THAT(Log(), IsEmpty());
  }
}

// Kinds are not converted into each other: 1 does not pass for true, nor true for an integer. The
// row with false matters because false must arrive as a value and not be taken for a missing one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegisteredOperation,
    testing::Values(
        OperationCase{"PingAlone", "Ping", CallArgument::None, CallValue{}, "Ping"},
        OperationCase{"PingRefusesAnInteger", "Ping", CallArgument::None, CallValue{3}, nullptr},
        OperationCase{"BoostTakesItsInteger", "Boost", CallArgument::Int, CallValue{-7},
                      "Boost -7"},
        OperationCase{"BoostRefusesNothing", "Boost", CallArgument::Int, CallValue{}, nullptr},
        OperationCase{"BoostRefusesABoolean", "Boost", CallArgument::Int, CallValue{true}, nullptr},
        OperationCase{"ShieldTakesTrue", "Shield", CallArgument::Bool, CallValue{true},
                      "Shield up"},
        OperationCase{"ShieldTakesFalse", "Shield", CallArgument::Bool, CallValue{false},
                      "Shield down"},
        OperationCase{"ShieldRefusesAnInteger", "Shield", CallArgument::Bool, CallValue{1},
                      nullptr}),
    CaseName());

TEST_F(EngineTest, AnUnregisteredOperationIsNotFound) {
  // The type is found by its name alone, with no component in the world. Unknown operation names
  // give null, so a result must be tested before it is called.
  const ComponentType* type = TypeRegistry::Global().Find("Recorder");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FindOperation("Explode"), nullptr);
  EXPECT_EQ(type->FindCall("Explode"), nullptr);
}

class InvokeWithArgument : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(InvokeWithArgument, IsRefusedAtOnceAndNeverCalls) {
  GameObject& object = world.CreateObject("Host");
  Recorder& host = AddRecorder(object, "Host");
  host.LogFrameHooks = false;
  // Running one frame first gets Start out of the way, so after the clear any hook entry would
  // have to come from the refused operation.
  Step();
  HookLog().clear();
  host.Invoke(GetParam(), 0.0f);
  // Checked before the next frame: the refusal happens inside Invoke, and even a zero delay leaves
  // nothing pending.
  EXPECT_EQ(engine.Delayed().PendingCount(), 0u);
  Step(3);
  EXPECT_THAT(LogOf("Host"), ElementsAre("frame 2", "frame 3", "frame 4"));
  // Exactly one error after three more frames shows that the refusal is reported once and not
  // again each frame.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr(std::string("Recorder.") + GetParam()));
  EXPECT_THAT(Errors()[0], HasSubstr("only operations without an argument"));
}

INSTANTIATE_TEST_SUITE_P(Operations, InvokeWithArgument, testing::Values("Boost", "Shield"));

}  // namespace
}  // namespace klonkeroo::test
