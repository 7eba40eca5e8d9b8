#include "platform/physics/bullet/Impl.h"

#include <algorithm>
#include <limits>

namespace klonkeroo::physics {
namespace {

constexpr int kSolverIterations = 15;

bool IsDynamic(const BodyRecord* body) {
  return body != nullptr && !body->Kinematic;
}

// Decides which Bullet objects may ever meet: the layer matrix and the pair rules of
// PhysicsWorld.h. Bullet asks it when two bounding boxes start to overlap.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const WorldImpl& impl) : _impl(impl) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Most boxes that overlap are bones of one figure: told apart by the tag Bullet's object
    // carries, without a look at our records (see FigureTag).
    const int figure = o0->getUserIndex();
    if (figure > 0 && figure == o1->getUserIndex()) return false;
    const auto* a = static_cast<const Participant*>(o0->getUserPointer());
    const auto* b = static_cast<const Participant*>(o1->getUserPointer());
    if (a == nullptr || b == nullptr) return false;
    if (a->Body != nullptr && a->Body == b->Body) return false;
    // The bones of one jointed figure do not collide with each other: their joints and limits
    // keep the figure in shape, and bones pressed together by them would fight their contacts.
    if (a->Body != nullptr && b->Body != nullptr && a->Body->Group != 0 &&
        a->Body->Group == b->Body->Group)
      return false;
    if (!_impl.LayersMeet(a->Layer, b->Layer)) return false;
    // A body's own object holds its solid colliders; without any it touches nothing.
    if (a->Collider == nullptr && a->Body->Solids.empty()) return false;
    if (b->Collider == nullptr && b->Body->Solids.empty()) return false;
    if (a->Trigger || b->Trigger) return a->Body != nullptr || b->Body != nullptr;
    if (IsDynamic(a->Body) || IsDynamic(b->Body)) return true;
    // A kinematic body meets another kinematic one, or static scenery, only where the layers
    // ask for their contacts (a thrown weapon flies by kinematic moves and must feel the walls).
    if (a->Body == nullptr && b->Body == nullptr) return false;
    return _impl.KinematicsMeet(a->Layer, b->Layer);
  }

 private:
  const WorldImpl& _impl;
};

}  // namespace

WorldImpl::WorldImpl(World& world) : TheWorld(world) {
  // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, written through
  // at once (~4.4 MB resident); the busiest level keeps under 250 of either. Past a pool's end
  // Bullet takes more from the heap, so a scene that needs more still collides.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  Configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
  Dispatcher = std::make_unique<btCollisionDispatcher>(Configuration.get());
  Broadphase = std::make_unique<btDbvtBroadphase>();
  Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  Dynamics = std::make_unique<btDiscreteDynamicsWorld>(Dispatcher.get(), Broadphase.get(),
                                                       Solver.get(), Configuration.get());
  Dynamics->setGravity(GravityValue);
  // Half as many again as Bullet's ten, for joints and contacts alike: a chain of fifteen bones of
  // very different masses stretches less, and joints given more iterations than contacts press
  // a light hand or foot under a fallen body into the floor.
  Dynamics->getSolverInfo().m_numIterations = kSolverIterations;
  Filter = std::make_unique<PairFilter>(*this);
  Dynamics->getPairCache()->setOverlapFilterCallback(Filter.get());
  _layerMasks.fill(0xffffffffu);
}

WorldImpl::~WorldImpl() {
  for (auto& j : Joints) RemoveConstraint(*j);
  for (auto& c : Colliders) RemoveColliderObject(*c);
  for (auto& b : Bodies) RemoveBodyFromWorld(*b);
}

void WorldImpl::ForgetPairs(const ColliderRecord& record) {
  auto involves = [&](const auto& entry) {
    return entry.second.A == &record || entry.second.B == &record;
  };
  std::erase_if(Triggers, involves);
  std::erase_if(Touching, involves);
  ++PairEdits;
}

void WorldImpl::Detach(ColliderRecord& c) {
  c.Removed = true;
  RemoveColliderObject(c);
  ForgetPairs(c);
  if (BodyRecord* body = c.Body) {
    c.Body = nullptr;
    ++OwnersChanged;
    const auto before = body->Solids.size();
    std::erase(body->Solids, &c);
    // The body's shape may hold this collider's shape: rebuild it before the shape goes.
    if (body->Solids.size() != before) BuildBody(*body);
  }
}

void WorldImpl::Detach(BodyRecord& b) {
  b.Removed = true;
  for (auto& j : Joints) {
    if (j->A == &b || j->B == &b) {
      RemoveConstraint(*j);
      j->A = j->B = nullptr;
      j->HasRest = false;
    }
  }
  RemoveBodyFromWorld(b);
  for (auto& c : Colliders) {
    if (c->Body != &b) continue;
    // They become static, or join a body further up, at the next sync.
    RemoveColliderObject(*c);
    c->Body = nullptr;
    c->Tag.Body = nullptr;
    c->Built = false;
    ++OwnersChanged;
    c->Chain.clear();
  }
  b.Solids.clear();
  b.Tag.Sole = nullptr;
  if (b.Body) b.Body->setUserIndex2(-1);
  auto it = BodyByObject.find(&b.Owner->GetGameObject());
  if (it != BodyByObject.end() && it->second == &b) BodyByObject.erase(it);
  ++BodiesChanged;
}

void WorldImpl::FreeGraveyard() {
  if (Delivering) return;
  DeadColliders.clear();
  DeadBodies.clear();
  DeadJoints.clear();
}

void WorldImpl::RemoveConstraint(JointRecord& j) {
  if (!j.Constraint) return;
  GroupsDirty = true;
  Dynamics->removeConstraint(j.Constraint.get());
  j.Constraint.reset();
}

void WorldImpl::RemoveColliderObject(ColliderRecord& c) {
  if (!c.Object) return;
  Dynamics->removeCollisionObject(c.Object.get());
  c.Object.reset();
}

void WorldImpl::RemoveBodyFromWorld(BodyRecord& b) {
  if (!b.InWorld) return;
  Dynamics->removeRigidBody(b.Body.get());
  b.InWorld = false;
}

void WorldImpl::AddBodyToWorld(BodyRecord& b) {
  if (b.InWorld) return;
  Dynamics->addRigidBody(b.Body.get(), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
  b.InWorld = true;
}

int WorldImpl::FigureTag(const BodyRecord* body) {
  if (body == nullptr) return 0;
  const std::uint64_t figure = body->Group != 0 ? body->Group : body->Sequence;
  return figure <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
             ? static_cast<int>(figure)
             : 0;
}

void WorldImpl::TagFigures() {
  for (auto& b : Bodies) {
    if (b->Body) b->Body->setUserIndex(FigureTag(b.get()));
  }
  for (auto& c : Colliders) {
    if (c->Object) c->Object->setUserIndex(FigureTag(c->Tag.Body));
  }
}

void WorldImpl::RefreshAllProxies() {
  btCollisionObjectArray& objects = Dynamics->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) Dynamics->refreshBroadphaseProxy(objects[i]);
  ProxiesDirty = false;
}

}  // namespace klonkeroo::physics
