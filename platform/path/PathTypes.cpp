#include "platform/path/PathTypes.h"

#include "platform/path/PathFollower.h"
#include "platform/path/PathSpline.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterPathTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry& registry = TypeRegistry::Global();
    // The spline first, so the follower's Path field names it in messages.
    registry.Register<PathSpline>("PathSpline").Field("Points", &PathSpline::Points);
    registry.Register<PathFollower>("PathFollower")
        .Field("Path", &PathFollower::Path)
        .Field("Follow", &PathFollower::Follow)
        .Field("Speed", &PathFollower::Speed)
        .Field("Position", &PathFollower::Position)
        .Field("AlignToPath", &PathFollower::AlignToPath);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
