// Colliders, bodies and joints join the physics world of their World while enabled on an
// active object. Without a physics world (tools, tests of other facilities) they are plain
// values.

#include "platform/objects/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace klonkeroo {
namespace {
PhysicsWorld* PhysicsOf(const Component& c) {
  return PhysicsWorld::For(c.GetGameObject().GetWorld());
}
}  // namespace

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsOf(*this)) physics->Add(*this);
}
void Collider::OnDisable() {
  if (PhysicsWorld* physics = PhysicsOf(*this)) physics->Remove(*this);
}
void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsOf(*this)) physics->Add(*this);
}
void Rigidbody::OnDisable() {
  if (PhysicsWorld* physics = PhysicsOf(*this)) physics->Remove(*this);
}
void CharacterJoint::OnEnable() {
  if (PhysicsWorld* physics = PhysicsOf(*this)) physics->Add(*this);
}
void CharacterJoint::OnDisable() {
  if (PhysicsWorld* physics = PhysicsOf(*this)) physics->Remove(*this);
}

Vector3 Rigidbody::Position() const {
  return GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
  return GetTransform().Rotation();
}
void Rigidbody::MovePosition(const Vector3& position) {
  GetTransform().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
  GetTransform().SetRotation(rotation);
}

}  // namespace klonkeroo
