#include "platform/audio/AudioTypes.h"

#include <typeindex>

#include "platform/audio/AudioSource.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterAudioTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(AudioSource))) != nullptr) return;
  registry.Register<AudioSource>("AudioSource").Field("Volume", &AudioSource::Volume);
}

}  // namespace klonkeroo
