/*
 * Copies the colliders, bodies and joints of an engine world into a plain Bullet world and steps
 * that copy. The constructor makes all bodies first and the joints second, because a joint looks
 * up both its bodies among those already made. The engine world is read only during construction;
 * stepping neither reads nor changes it. The Bullet objects refer to one another by raw pointers,
 * so the order in which they are declared, added and removed matters.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <numbers>
#include <vector>

#include "bench/physics/BenchScene.h"
#include "platform/objects/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace klonkeroo::bench {
namespace {

btVector3 Bt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// The settings our layer gives Bullet, so that the two sides simulate the same world: fifteen
// solver iterations, friction meeting at 0.6, swept steps for fast bodies, and the bones of one
// figure that do not collide with one another.
constexpr int kSolverIterations = 15;
// Bullet multiplies the friction of the two bodies that touch: 0.775 * 0.775 is about 0.6.
constexpr float kFriction = 0.775f;

class NotWithinAFigure final : public btOverlapFilterCallback {
 public:
  // A custom callback replaces Bullet's own group and mask test, so that test is repeated at the
  // end. Objects numbered -1 belong to no figure and must not be matched with each other.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->getUserIndex() >= 0 && a->getUserIndex() == b->getUserIndex()) return false;
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
  }
};

// The figure an object belongs to: its root, numbered in the order met; -1 for a root itself.
int FigureOf(const GameObject& object, std::map<const Transform*, int>& figures) {
  const Transform* t = &object.GetTransform();
  while (t->Parent() != nullptr) t = t->Parent();
  if (t == &object.GetTransform()) return -1;
  // The size is read before the insertion, so the first root gets 0 and the next 1; a root met
  // again keeps its number.
  return figures.try_emplace(t, static_cast<int>(figures.size())).first->second;
}

}  // namespace

// Members are destroyed in reverse order, so joints, bodies and shapes go before the Dynamics
// world that points to them. The destructor therefore takes them out of it first, joints ahead of
// the bodies they link.
struct BulletAloneScene::Parts {
  btDefaultCollisionConfiguration Configuration;
  btCollisionDispatcher Dispatcher{&Configuration};
  btDbvtBroadphase Broadphase;
  btSequentialImpulseConstraintSolver Solver;
  btDiscreteDynamicsWorld Dynamics{&Dispatcher, &Broadphase, &Solver, &Configuration};
  NotWithinAFigure Filter;
  std::vector<std::unique_ptr<btCollisionShape>> Shapes;
  std::vector<std::unique_ptr<btRigidBody>> Bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> Joints;

  ~Parts() {
    for (auto& j : Joints) Dynamics.removeConstraint(j.get());
    for (auto& b : Bodies) Dynamics.removeRigidBody(b.get());
  }
};

BulletAloneScene::BulletAloneScene(World& world) : _parts(std::make_unique<Parts>()) {
  Parts& p = *_parts;
  p.Dynamics.setGravity({0, -9.81f, 0});
  p.Dynamics.getSolverInfo().m_numIterations = kSolverIterations;
  p.Dynamics.getPairCache()->setOverlapFilterCallback(&p.Filter);
  std::map<const Rigidbody*, btRigidBody*> made;
  std::map<const Transform*, int> figures;
  for (GameObject* object : world.Objects()) {
    Collider* collider = object->GetComponent<Collider>();
    if (collider == nullptr) continue;
    const Transform& t = object->GetTransform();
    const ColliderShape s = ScaleShape(collider->Shape(), t.LossyScale());
    switch (s.Type) {
      case ColliderShape::Kind::Sphere:
        p.Shapes.push_back(std::make_unique<btSphereShape>(s.Radius));
        break;
      case ColliderShape::Kind::Box:
        p.Shapes.push_back(std::make_unique<btBoxShape>(Bt(s.HalfExtents)));
        break;
      case ColliderShape::Kind::Capsule:
        // Bullet wants the full distance between the cap centres: radius 0.1 and half segment 0.2
        // give 0.4, a capsule 0.6 long in all.
        p.Shapes.push_back(std::make_unique<btCapsuleShape>(s.Radius, 2 * s.HalfSegment));
        break;
    }
    Rigidbody* rb = object->GetComponent<Rigidbody>();
    // Mass 0 makes a body static in Bullet, which is what a collider without a Rigidbody becomes.
    const float mass = rb != nullptr ? rb->Mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) p.Shapes.back()->calculateLocalInertia(mass, inertia);
    // Bullet puts a body's origin at its centre of mass, so the shape's own offset and rotation go
    // into the pose. The body's transform can therefore differ from the object's.
    const btTransform pose(Bt(t.Rotation() * s.Rotation), Bt(t.TransformPoint(s.Center)));
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.Shapes.back().get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = kFriction;
    p.Bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& body = *p.Bodies.back();
    // Must be set before the body is added, since the filter reads it as soon as the broadphase
    // looks for pairs.
    body.setUserIndex(FigureOf(*object, figures));
    if (mass > 0) {
      btVector3 low, high;
      body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
      const btVector3 half = (high - low) * 0.5f;
      // Half the thinnest side, at least 1 cm. A box of 0.12 x 0.04 x 0.1 m gives 0.02, so it is
      // swept once it moves over 2 cm in a step, which is 1 m/s at steps of 0.02 s.
      const btScalar thinnest = std::max<btScalar>(0.01f, std::min({half.x(), half.y(), half.z()}));
      body.setCcdMotionThreshold(thinnest);
      body.setCcdSweptSphereRadius(thinnest * 0.8f);
    }
    if (rb != nullptr) p.Bodies.back()->setLinearVelocity(Bt(rb->Velocity));
    p.Dynamics.addRigidBody(p.Bodies.back().get());
    if (rb != nullptr) made[rb] = p.Bodies.back().get();
  }
  for (GameObject* object : world.Objects()) {
    const CharacterJoint* joint = object->GetComponent<CharacterJoint>();
    if (joint == nullptr) continue;
    // Both bodies need a Rigidbody and a collider, or at() throws.
    btRigidBody* a = made.at(object->GetComponent<Rigidbody>());
    btRigidBody* b = made.at(joint->ConnectedBody.Get());
    const Transform& t = object->GetTransform();
    // Bullet's hinge turns about the Z axis of its frame, while the cone twists about X.
    const Vector3 frameAxis =
        joint->Kind == JointKind::Hinge ? Vector3::Forward() : Vector3::Right();
    const btTransform frame(
        Bt(Quaternion::FromToRotation(frameAxis, t.TransformDirection(joint->Axis))),
        Bt(t.TransformPoint(joint->Anchor)));
    // The same world frame is expressed in each body's own space, so the joint starts without
    // error. With no rotation, an anchor at height 1.2 lies at 0.2 for a body at 1.0 and at -0.3
    // for one at 1.5.
    const btTransform inA = a->getWorldTransform().inverse() * frame;
    const btTransform inB = b->getWorldTransform().inverse() * frame;
    if (joint->Kind == JointKind::Hinge) {
      auto hinge = std::make_unique<btHingeConstraint>(*a, *b, inA, inB);
      hinge->setLimit(joint->LowLimit * kRadians, joint->HighLimit * kRadians);
      p.Joints.push_back(std::move(hinge));
    } else {
      auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
      cone->setLimit(joint->SwingLimit * kRadians, joint->SwingLimit * kRadians,
                     joint->TwistLimit * kRadians);
      p.Joints.push_back(std::move(cone));
    }
    // True stops the linked pair from colliding; the filter alone would let a root, numbered -1,
    // hit its own limbs.
    p.Dynamics.addConstraint(p.Joints.back().get(), true);
  }
}

// Defined here because deleting Parts needs its full type.
BulletAloneScene::~BulletAloneScene() = default;

void BulletAloneScene::Step() {
  // Zero substeps makes Bullet advance by exactly one step of kStep, without saving up or
  // interpolating time.
  _parts->Dynamics.stepSimulation(kStep, 0, kStep);
}

int BulletAloneScene::BodyCount() const {
  return static_cast<int>(_parts->Bodies.size());
}

}  // namespace klonkeroo::bench

namespace klonkeroo::bench {

int BulletAloneScene::MovingCount() const {
  int moving = 0;
  for (const auto& body : _parts->Bodies) {
    // Only linear speed counts, so a body spinning in place is not moving here.
    if (body->getLinearVelocity().length() > 0.01f) ++moving;
  }
  return moving;
}

}  // namespace klonkeroo::bench
