/*
 * Describes the physics enums and components to the global type registry, pairing each name with
 * an enumerator or a member pointer. All of it runs inside the initialiser of one function-local
 * static, so the first call does the work and later calls pass straight through.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterPhysicsTypes() {
  // Sessions, tests and tools all call this; the registry refuses a second registration.
  static const bool registered = [] {
    // The lists are written by hand: a new enumerator or field is unknown to the registry until it
    // gets an entry here. The names are plain strings, so renaming a C++ member does not change
    // its registered name.
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                   {"Acceleration", ForceMode::Acceleration},
                                                   {"Impulse", ForceMode::Impulse},
                                                   {"VelocityChange", ForceMode::VelocityChange}});
    registry.RegisterEnum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    registry.RegisterEnum<JointKind>(
        "JointKind", {{"ConeTwist", JointKind::ConeTwist}, {"Hinge", JointKind::Hinge}});
    // IsTrigger is listed once, on the base; the three shapes name Collider as their base and list
    // just their own fields.
    registry.Register<Collider>("Collider").Field("IsTrigger", &Collider::IsTrigger);
    registry.Register<SphereCollider, Collider>("SphereCollider")
        .Field("Center", &SphereCollider::Center)
        .Field("Radius", &SphereCollider::Radius);
    registry.Register<BoxCollider, Collider>("BoxCollider")
        .Field("Center", &BoxCollider::Center)
        .Field("Size", &BoxCollider::Size);
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("Center", &CapsuleCollider::Center)
        .Field("Radius", &CapsuleCollider::Radius)
        .Field("Height", &CapsuleCollider::Height)
        .Field("Direction", &CapsuleCollider::Direction);
    registry.Register<Rigidbody>("Rigidbody")
        .Field("Velocity", &Rigidbody::Velocity)
        .Field("AngularVelocity", &Rigidbody::AngularVelocity)
        .Field("IsKinematic", &Rigidbody::IsKinematic)
        .Field("UseGravity", &Rigidbody::UseGravity)
        .Field("Mass", &Rigidbody::Mass);
    // SwingLimit and TwistLimit serve the ConeTwist kind, LowLimit and HighLimit the Hinge kind.
    // All four are registered whatever Kind a joint has.
    registry.Register<CharacterJoint>("CharacterJoint")
        .Field("ConnectedBody", &CharacterJoint::ConnectedBody)
        .Field("Kind", &CharacterJoint::Kind)
        .Field("Anchor", &CharacterJoint::Anchor)
        .Field("Axis", &CharacterJoint::Axis)
        .Field("SwingLimit", &CharacterJoint::SwingLimit)
        .Field("TwistLimit", &CharacterJoint::TwistLimit)
        .Field("LowLimit", &CharacterJoint::LowLimit)
        .Field("HighLimit", &CharacterJoint::HighLimit);
    // The value itself means nothing; it gives the static something to hold, so that the
    // language's run-once guarantee covers the registrations above.
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo
