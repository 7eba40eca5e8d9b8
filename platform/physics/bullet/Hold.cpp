// What keeps simulated bodies whole and inside the world after Bullet's step: bones pulled back
// to their joints, spin capped, fast bodies swept against what they would pass through, and
// bodies that fell out of the world switched off.

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo::physics {
namespace {

// A joint may open this far before its bone is pulled back (the solver's own slack).
constexpr float kJointSlack = 0.03f;
// Radians per second: the usual cap of game engines, so that a limb never spins into a blur.
constexpr float kMaxSpin = 50.0f;

void Translate(btRigidBody& body, const btVector3& by) {
  btTransform pose = body.getWorldTransform();
  pose.setOrigin(pose.getOrigin() + by);
  body.setWorldTransform(pose);
  btTransform interpolated = body.getInterpolationWorldTransform();
  interpolated.setOrigin(interpolated.getOrigin() + by);
  body.setInterpolationWorldTransform(interpolated);
}

}  // namespace

void WorldImpl::HoldJoints() {
  for (std::size_t i = 0; i < Joints.size(); ++i) {
    PrefetchAhead(Joints, i, 2, [](const JointRecord& next) {
      Prefetch(next.BodyA, 2);
      Prefetch(next.BodyB, 2);
    });
    JointRecord& j = *Joints[i];
    if (!j.Constraint || j.A == nullptr || j.B == nullptr) continue;
    // Bullet's bodies and their kinematic flag (set with the body's mode), so that holding them
    // reads only what the step has just touched.
    btRigidBody& a = *j.BodyA;
    btRigidBody& b = *j.BodyB;
    // The bone that moves is the joint's own (the child) unless only its parent is simulated.
    const bool childMoves = !a.isKinematicObject();
    if (!childMoves && b.isKinematicObject()) continue;
    btRigidBody& moved = childMoves ? a : b;
    const btRigidBody& held = childMoves ? b : a;
    const btVector3 gap = held.getWorldTransform() * (childMoves ? j.AnchorB : j.AnchorA) -
                          moved.getWorldTransform() * (childMoves ? j.AnchorA : j.AnchorB);
    const btScalar apart = gap.length();
    // Only the position: a pulled bone keeps its velocity, so the pull adds no energy and a
    // body at rest does not creep.
    if (apart > kJointSlack) Translate(moved, gap * ((apart - kJointSlack) / apart));
  }
}

void WorldImpl::CapSpin(btRigidBody& body) const {
  const btVector3 spin = body.getAngularVelocity();
  const btScalar speed = spin.length();
  if (speed > kMaxSpin) body.setAngularVelocity(spin * (kMaxSpin / speed));
}

void WorldImpl::SetSweep(BodyRecord& b) const {
  btRigidBody& body = *b.Body;
  if (b.Solids.empty()) {
    body.setCcdMotionThreshold(0.0f);
    return;
  }
  // A step that moves the body further than its thinnest half is swept with a sphere inside it.
  btVector3 low, high;
  body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  const btScalar thinnest = std::max<btScalar>(0.01f, std::min({half.x(), half.y(), half.z()}));
  body.setCcdMotionThreshold(thinnest);
  body.setCcdSweptSphereRadius(thinnest * 0.8f);
}

void WorldImpl::SwitchOffFallen() {
  for (const Ref<GameObject>& ref : Fallen) {
    GameObject* object = ref.Get();
    if (object == nullptr || !object->ActiveSelf()) continue;
    Debug::Log("'" + object->Path() + "' fell out of the world and was switched off");
    object->SetActive(false);
  }
  Fallen.clear();
}

}  // namespace klonkeroo::physics
