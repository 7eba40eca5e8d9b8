/*
 * On its first frame the component looks up each listed operation by name in the SoundManager type
 * and calls it, in list order. Without a manager it does nothing, and an unknown name is reported
 * while the rest still play.
 */
#include "SoundCaller.h"

#include <typeindex>

#include "platform/engine/Debug.h"
#include "platform/scenes/TypeRegistry.h"
#include "services/SoundManager.h"
#include "services/SoundTypes.h"

namespace klonkeroo::test {

void SoundCaller::Start() {
  SoundManager* sounds = SoundManager::Instance.Get();
  if (sounds == nullptr) return;
  for (const std::string& operation : Operations) {
    if (const auto* call = sounds->Type()->FindCall(operation)) {
      (*call)(*sounds);
    } else {
      Debug::EngineError("SoundCaller: SoundManager has no operation " + operation);
    }
  }
}

void RegisterSoundCaller() {
  RegisterSoundTypes();
  TypeRegistry& registry = TypeRegistry::Global();
  // The sound types are registered on every call, but this check keeps SoundCaller from being
  // registered twice.
  if (registry.Find(std::type_index(typeid(SoundCaller))) != nullptr) return;
  registry.Register<SoundCaller>("SoundCaller").Field("Operations", &SoundCaller::Operations);
}

}  // namespace klonkeroo::test
