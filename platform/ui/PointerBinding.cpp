/*
 * Forwards pointer presses and releases to operations looked up by name on a target component;
 * both go through Call, which does nothing without a target or a name.
 */
#include "platform/ui/PointerBinding.h"

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void PointerBinding::OnPointerDown(const PointerEvent& /*event*/) {
  Call(PressOperation);
}

void PointerBinding::OnPointerUp(const PointerEvent& /*event*/) {
  Call(ReleaseOperation);
}

void PointerBinding::Call(const std::string& operation) {
  Component* target = Target.Get();
  if (target == nullptr || operation.empty()) return;
  const ComponentType* type = target->Type();
  if (const auto* call = type != nullptr ? type->FindCall(operation) : nullptr) {
    (*call)(*target);
    return;
  }
  // Press and release share this flag: once a bad PressOperation is reported, a bad
  // ReleaseOperation on the same binding is not.
  if (_reported) return;
  _reported = true;
  Debug::EngineError("pointer binding '" + GetGameObject().Path() + "': " + target->TypeName() +
                     " has no operation without an argument registered as '" + operation + "'");
}

}  // namespace klonkeroo
