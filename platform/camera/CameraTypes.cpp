#include "platform/camera/CameraTypes.h"

#include "platform/camera/CameraNoise.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterCameraTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry::Global()
        .Register<CameraNoise>("CameraNoise")
        .Field("AmplitudeGain", &CameraNoise::AmplitudeGain)
        .Field("FrequencyGain", &CameraNoise::FrequencyGain);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
