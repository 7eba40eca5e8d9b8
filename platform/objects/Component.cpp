/*
 * Carries out a component's requests by handing them to its GameObject and, through that, to the
 * World with its routine scheduler and delayed calls. Those paths dereference _gameObject, which
 * GameObject::Attach sets after construction, so a derived constructor can't use them. The type
 * description may be null, and TypeName and Invoke both allow for that.
 */
#include "platform/objects/Component.h"

#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/DelayedCalls.h"
#include "platform/timing/RoutineScheduler.h"

namespace klonkeroo {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return _gameObject->GetTransform();
}

std::string Component::TypeName() const {
  return _type ? _type->Name : "(unregistered)";
}

void Component::SetEnabled(bool enabled) {
  // Setting the current value again stops here, so the World hears only of real changes. The flag
  // is stored before that call, so IsActiveAndEnabled already gives the new answer during it.
  if (_enabled == enabled) return;
  _enabled = enabled;
  _gameObject->GetWorld().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _gameObject->ActiveInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
  return _gameObject->CompareTag(tag);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's state counts: a disabled component on an active object can still start a
  // routine.
  if (!_gameObject->ActiveInHierarchy()) {
    Debug::EngineError("a routine cannot start on " + TypeName() + " of '" + _gameObject->Path() +
                       "': the object is inactive");
    return {};
  }
  return _gameObject->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  _gameObject->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  _gameObject->GetWorld().Routines().StopAllFor(*this);
}

void Component::Invoke(std::string_view method, float seconds) {
  const CallInfo* operation = _type ? _type->FindOperation(method) : nullptr;
  if (operation == nullptr) {
    Debug::EngineError("Invoke: " + TypeName() + " has no operation registered as '" +
                       std::string(method) + "' (register it with .Call)");
    return;
  }
  // The second lookup separates a known name that takes an argument from an unknown one, so each
  // gets its own error.
  const std::function<void(Component&)>* call = _type->FindCall(method);
  if (call == nullptr) {
    Debug::EngineError("Invoke: " + TypeName() + "." + std::string(method) + " takes " +
                       CallArgumentName(operation->Argument) +
                       "; Invoke calls only operations without an argument");
    return;
  }
  _gameObject->GetWorld().Delayed().Schedule(*this, std::string(method), *call, seconds);
}

}  // namespace klonkeroo
