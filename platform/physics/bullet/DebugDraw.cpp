// The physics world as line segments, through Bullet's own debug drawing: it knows every shape
// and constraint the solver uses, so the outlines are what collides, not what the scene says.

#include <btBulletDynamicsCommon.h>

#include "platform/objects/GameObject.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo {
namespace {

// Collects coloured line segments for the colliders, joints and contact points a request asks for.
// DebugLines lends Bullet a LineCollector for the length of one call; Bullet breaks shapes and
// constraints into drawLine calls, and these append to the same vector that DebugLines returns.
// The tint is shared state: it is set before each object and once for the joints, so it must be
// right before Bullet draws. Skeleton lines go straight into the vector, and contact points are
// handed to the collector directly.
class LineCollector final : public btIDebugDraw {
 public:
  explicit LineCollector(std::vector<DebugLine>& lines) : _lines(lines) {}

  // Bullet's own colour choices are replaced: the caller says what colour a shape gets.
  Color Tint = PhysicsDebugColors::Solid;
  bool UseTint = false;

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    const Color c = UseTint ? Tint : Color(color.x(), color.y(), color.z(), 1.0f);
    _lines.push_back({physics::FromBt(from), physics::FromBt(to), c});
  }
  // Draws a cross of three arms reaching 0.05 to each side, plus a line of 0.2 along the normal. A
  // point at x = 1 gets an x arm from 0.95 to 1.05. The colour passed in is ignored.
  void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
                        const btVector3&) override {
    const Color c = PhysicsDebugColors::Contact;
    const float s = 0.05f;
    const Vector3 p = physics::FromBt(point);
    _lines.push_back({p + Vector3(-s, 0, 0), p + Vector3(s, 0, 0), c});
    _lines.push_back({p + Vector3(0, -s, 0), p + Vector3(0, s, 0), c});
    _lines.push_back({p + Vector3(0, 0, -s), p + Vector3(0, 0, s), c});
    _lines.push_back({p, p + physics::FromBt(normal) * 0.2f, c});
  }
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { _mode = mode; }
  int getDebugMode() const override { return _mode; }

 private:
  std::vector<DebugLine>& _lines;
  // Bullet asks for these flags while drawing a constraint: without the two constraint bits,
  // debugDrawConstraint would add no lines.
  int _mode = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits;
};

// Gives an object only for a participant that stands for a body whose Rigidbody still exists. A
// collider without a body yields nullptr, so it can't match a requested bone.
const GameObject* OwnerObject(const physics::Participant& p) {
  if (p.Body != nullptr && p.Collider == nullptr) {
    Rigidbody* body = p.Body->Alive.Get();
    return body != nullptr ? &body->GetGameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace

std::vector<DebugLine> PhysicsWorld::DebugLines(const PhysicsDebugRequest& request) const {
  std::vector<DebugLine> lines;
  btDiscreteDynamicsWorld& dynamics = *_impl->Dynamics;
  LineCollector collector(lines);
  dynamics.setDebugDrawer(&collector);
  if (request.Colliders || !request.Bones.empty()) {
    const btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const btCollisionObject* object = objects[i];
      const auto* tag = static_cast<const physics::Participant*>(object->getUserPointer());
      const GameObject* owner = tag != nullptr ? OwnerObject(*tag) : nullptr;
      const bool bone = owner != nullptr && request.Bones.count(owner) != 0;
      if (!request.Colliders && !bone) continue;
      const bool trigger = tag != nullptr && tag->Trigger;
      const int state = object->getActivationState();
      // Static and kinematic objects are left out, so they keep the solid colour whatever their
      // activation state.
      const bool sleeping = !object->isStaticOrKinematicObject() &&
                            (state == ISLAND_SLEEPING || state == DISABLE_SIMULATION);
      collector.UseTint = true;
      // The first match wins: a requested bone that is asleep still shows as a bone, and a
      // sleeping trigger as a trigger.
      collector.Tint = bone       ? PhysicsDebugColors::Bone
                       : trigger  ? PhysicsDebugColors::Trigger
                       : sleeping ? PhysicsDebugColors::Sleeping
                                  : PhysicsDebugColors::Solid;
      dynamics.debugDrawObject(object->getWorldTransform(), object->getCollisionShape(), {1, 1, 1});
    }
  }
  if (request.Joints || !request.Bones.empty()) {
    collector.UseTint = true;
    collector.Tint = PhysicsDebugColors::Joint;
    for (const auto& joint : _impl->Joints) {
      if (joint->Removed || joint->Constraint == nullptr) continue;
      // Only side A is matched, so a joint is picked by the bone it hangs, not by the one it hangs
      // from.
      const bool bone = (joint->A != nullptr && joint->A->Alive.Get() != nullptr &&
                         request.Bones.count(&joint->A->Alive.Get()->GetGameObject()) != 0);
      if (!request.Joints && !bone) continue;
      dynamics.debugDrawConstraint(joint->Constraint.get());
      // A joint without a second body gets no skeleton line, as there is no other centre of mass
      // to reach.
      if (bone && joint->A->Body && joint->B != nullptr && joint->B->Body) {
        // The bone to the body it hangs from: the figure's skeleton at a glance.
        lines.push_back({physics::FromBt(joint->A->Body->getCenterOfMassPosition()),
                         physics::FromBt(joint->B->Body->getCenterOfMassPosition()),
                         PhysicsDebugColors::Bone});
      }
    }
  }
  if (request.Contacts) {
    btDispatcher& dispatcher = *dynamics.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int c = 0; c < manifold->getNumContacts(); ++c) {
        const btManifoldPoint& point = manifold->getContactPoint(c);
        // A positive distance is a gap. A point 0.003 apart counts as touching for the collision
        // hooks, which allow 0.005, but is not drawn here.
        if (point.getDistance() > 0.0f) continue;
        collector.drawContactPoint(point.getPositionWorldOnB(), point.m_normalWorldOnB,
                                   point.getDistance(), point.getLifeTime(), {1, 0, 0});
      }
    }
  }
  // The collector lives on this stack frame, so Bullet must let go of it before the return.
  dynamics.setDebugDrawer(nullptr);
  return lines;
}

}  // namespace klonkeroo
