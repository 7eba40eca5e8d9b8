/*
 * A click runs the added listeners first and then one operation looked up by name on the target
 * component. Pointer clicks and direct calls to Click share that path, so both obey the same
 * interactable and active check. A lookup that fails is reported once and sets a flag that mutes
 * later reports.
 */
#include "platform/ui/Button.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void Button::AddListener(std::function<void()> listener) {
  // Calling an empty std::function throws std::bad_function_call, so an empty listener is dropped
  // here instead of breaking the loop in Click.
  if (listener) _listeners.push_back(std::move(listener));
}

void Button::Click() {
  if (!Interactable || !IsActiveAndEnabled()) return;
  // Copied, so a listener that clears the list (or destroys this button) does not pull the
  // vector out from under the loop.
  const std::vector<std::function<void()>> listeners = _listeners;
  for (const auto& listener : listeners) listener();
  CallBinding();
}

void Button::CallBinding() {
  Component* target = Target.Get();
  if (target == nullptr || Operation.empty()) return;
  const ComponentType* type = target->Type();
  const CallInfo* call = type != nullptr ? type->FindOperation(Operation) : nullptr;
  CallValue value;
  CallArgument wanted = CallArgument::None;
  switch (Argument) {
    case ButtonArgument::None:
      break;
    case ButtonArgument::Int:
      value = IntArgument;
      wanted = CallArgument::Int;
      break;
    case ButtonArgument::Bool:
      value = BoolArgument;
      wanted = CallArgument::Bool;
      break;
  }
  // An operation registered with Int is not called while Argument is None, since value would then
  // hold no integer for it.
  if (call != nullptr && call->Argument == wanted) {
    call->Call(*target, value);
    return;
  }
  // Both kinds of failure share this flag, so after an unknown name is reported, a later argument
  // mismatch on this button stays silent.
  if (_bindingReported) return;
  _bindingReported = true;
  const std::string where = "button '" + GetGameObject().Path() + "': ";
  if (call == nullptr) {
    Debug::EngineError(where + target->TypeName() + " has no operation registered as '" +
                       Operation + "'");
  } else {
    Debug::EngineError(where + target->TypeName() + "." + Operation + " takes " +
                       CallArgumentName(call->Argument) + ", but the button passes " +
                       CallArgumentName(wanted));
  }
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  Click();
}

}  // namespace klonkeroo
