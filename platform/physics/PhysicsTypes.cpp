#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterPhysicsTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                   {"Acceleration", ForceMode::Acceleration},
                                                   {"Impulse", ForceMode::Impulse},
                                                   {"VelocityChange", ForceMode::VelocityChange}});
    registry.Register<Collider>("Collider").Field("IsTrigger", &Collider::IsTrigger);
    registry.Register<SphereCollider, Collider>("SphereCollider")
        .Field("Center", &SphereCollider::Center)
        .Field("Radius", &SphereCollider::Radius);
    registry.Register<Rigidbody>("Rigidbody")
        .Field("Velocity", &Rigidbody::Velocity)
        .Field("AngularVelocity", &Rigidbody::AngularVelocity)
        .Field("IsKinematic", &Rigidbody::IsKinematic)
        .Field("UseGravity", &Rigidbody::UseGravity)
        .Field("Mass", &Rigidbody::Mass);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
