/*
 * Recovers the message of an exception caught around a hook and logs it with the place it came
 * from.
 */
#include "platform/objects/HookCall.h"

#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"

namespace klonkeroo {

void ReportHookFailure(const Component& component, std::string_view hook) {
  std::string what;
  try {
    // Rethrows the exception being handled so its type can be matched; with none being handled,
    // this ends in std::terminate.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "something that is not a std::exception";
  }
  Debug::EngineError(component.TypeName() + " on '" + component.GetGameObject().Path() +
                     "' threw from " + std::string(hook) + ": " + what);
}

}  // namespace klonkeroo
