#include "platform/path/PathTypes.h"

#include "platform/path/PathFollower.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterPathTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry::Global()
        .Register<PathFollower>("PathFollower")
        .Field("Follow", &PathFollower::Follow)
        .Field("Speed", &PathFollower::Speed)
        .Field("Position", &PathFollower::Position);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
