/*
 * Fills the global type registry: each engine module registers its own types, then the two
 * overlays of the session layer are added here with the state that reports show.
 */
#include "platform/session/PlatformTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/path/PathTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/session/AdVideoOverlay.h"
#include "platform/session/PlayerNotice.h"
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
  // The initializer of a function-local static runs on the first call only, so later calls skip
  // both registrations below; the bool itself carries nothing.
  static const bool adOverlay = [] {
    TypeRegistry::Global()
        .Register<AdVideoOverlay>("AdVideoOverlay")
        .State("Remaining", &AdVideoOverlay::Remaining);
    TypeRegistry::Global()
        .Register<PlayerNotice>("PlayerNotice")
        .State("Remaining", &PlayerNotice::Remaining)
        .State("Stays", &PlayerNotice::Stays);
    return true;
  }();
  (void)adOverlay;
}

}  // namespace klonkeroo
