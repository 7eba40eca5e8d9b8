/*
 * Registers the test component's three clip fields under the names scene files use, after the
 * audio types and at most once per process.
 */
#include "ClipHolder.h"

#include <typeindex>

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo::test {

void RegisterClipHolder() {
  RegisterAudioTypes();
  TypeRegistry& registry = TypeRegistry::Global();
  // The registry is global and every fixture SetUp calls this, so repeated calls must stop here.
  if (registry.Find(std::type_index(typeid(ClipHolder))) != nullptr) return;
  registry.Register<ClipHolder>("ClipHolder")
      .Field("Clip", &ClipHolder::Clip)
      .Field("Unset", &ClipHolder::Unset)
      .Field("Clips", &ClipHolder::Clips);
}

}  // namespace klonkeroo::test
