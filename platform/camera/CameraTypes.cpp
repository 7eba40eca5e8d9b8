#include "platform/camera/CameraTypes.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterCameraTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<CameraNoise>("CameraNoise")
        .Field("AmplitudeGain", &CameraNoise::AmplitudeGain)
        .Field("FrequencyGain", &CameraNoise::FrequencyGain);
    // The look-at target is set by the game as it plays, so files cannot name it; the report
    // still shows it.
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("TurnSmoothness", &VirtualCamera::TurnSmoothness)
        .State("LookAt", &VirtualCamera::_lookAt);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
