#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterAnimationTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry::Global()
        .Register<Animator>("Animator")
        .Field("Speed", &Animator::Speed)
        .Field("DefaultState", &Animator::DefaultState)
        .Field("Controller", &Animator::Controller)
        .State("CurrentState", &Animator::_state)
        .Property("NormalizedTime", &Animator::NormalizedTime);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
