#include "platform/session/PlatformTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/path/PathTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace klonkeroo {

void RegisterPlatformTypes() {
  RegisterUiTypes();
  RegisterRenderTypes();
  RegisterCameraTypes();
  RegisterAnimationTypes();
  RegisterPhysicsTypes();
  RegisterPathTypes();
  RegisterAudioTypes();
}

}  // namespace klonkeroo
