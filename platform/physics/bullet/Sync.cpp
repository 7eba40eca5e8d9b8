// The game's side into Bullet before a step or a query, and the simulated side back after it.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo::physics {
namespace {

// Smaller moves of a dynamic body's transform than this are rounding in the write-back, not
// the game moving it.
constexpr float kMovedDistance = 1e-4f;
constexpr float kTurnedDot = 1.0f - 1e-7f;
// Bullet multiplies the two sides' friction: this gives two surfaces 0.6 together, the usual
// default of game engines, where Bullet's own 0.5 would give ice (0.25).
constexpr float kFriction = 0.775f;

bool Moved(const Vector3& p, const Quaternion& q, const Vector3& wp, const Quaternion& wq) {
  return (p - wp).SqrMagnitude() > kMovedDistance * kMovedDistance ||
         std::fabs(Quaternion::Dot(q, wq)) < kTurnedDot;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.Type) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.Radius);
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(s.HalfExtents));
    case ColliderShape::Kind::Capsule:
      return std::make_unique<btCapsuleShape>(s.Radius, 2.0f * s.HalfSegment);
  }
  return nullptr;
}

bool ChainHolds(const ColliderRecord& c) {
  if (c.Chain.empty()) return false;
  for (std::size_t i = 0; i + 1 < c.Chain.size(); ++i) {
    if (c.Chain[i]->Parent() != c.Chain[i + 1]) return false;
  }
  return c.Body != nullptr || c.Chain.back()->Parent() == nullptr;
}

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

void WorldImpl::Sync() {
  for (auto& c : Colliders) {
    if (OwnersDirty || !ChainHolds(*c)) ResolveOwner(*c);
  }
  OwnersDirty = false;
  for (std::size_t i = 0; i < Colliders.size(); ++i) {
    PrefetchAhead(Colliders, i, 3, [](const ColliderRecord& next) {
      Prefetch(next.Owner, 2);
      Prefetch(next.Place, 3);
    });
    SyncCollider(*Colliders[i]);
  }
  for (auto& b : Bodies) {
    const Transform* parent = b->Place->Parent();
    if (parent != b->Parent) {
      b->Parent = parent;
      OrderDirty = true;
    }
  }
  if (OrderDirty) {
    // Parents before children, and the bodies of one figure side by side: Bullet then meets a
    // ragdoll's bones together in memory, as when they were made together.
    std::unordered_map<const Transform*, std::uint64_t> figureRank;
    for (auto& b : Bodies) {
      const Transform& t = *b->Place;
      b->Depth = DepthOf(t);
      const Transform* root = &t;
      while (root->Parent() != nullptr) root = root->Parent();
      auto [it, added] = figureRank.try_emplace(root, b->Sequence);
      if (!added) it->second = std::min(it->second, b->Sequence);
      b->FigureRoot = root;
    }
    for (auto& b : Bodies) b->FigureRank = figureRank.at(b->FigureRoot);
    std::stable_sort(Bodies.begin(), Bodies.end(), [](const auto& x, const auto& y) {
      return x->FigureRank != y->FigureRank ? x->FigureRank < y->FigureRank : x->Depth < y->Depth;
    });
    OrderDirty = false;
    JointOrderDirty = true;
  }
  for (std::size_t i = 0; i < Bodies.size(); ++i) {
    PrefetchAhead(Bodies, i, 4, [](const BodyRecord& next) {
      Prefetch(next.Owner, 2);
      Prefetch(next.Place, 2);
      Prefetch(next.Body.get(), 6);
    });
    SyncBody(*Bodies[i]);
  }
  SyncJoints();
  if (ProxiesDirty) RefreshAllProxies();
  RetiredShapes.clear();
}

void WorldImpl::ResolveOwner(ColliderRecord& c) {
  c.Chain.clear();
  BodyRecord* owner = nullptr;
  for (const Transform* t = c.Place; t != nullptr; t = t->Parent()) {
    c.Chain.push_back(t);
    auto it = BodyByObject.find(&t->GetGameObject());
    if (it != BodyByObject.end() && !it->second->Removed) {
      owner = it->second;
      break;
    }
  }
  if (owner == c.Body) return;
  if (c.Body != nullptr) {
    std::erase(c.Body->Solids, &c);
    c.Body->ShapeDirty = true;
  }
  RemoveColliderObject(c);
  c.Body = owner;
  c.Tag.Body = owner;
  c.Built = false;
  ++OwnersChanged;
}

void WorldImpl::SyncCollider(ColliderRecord& c) {
  const Transform& t = *c.Place;
  const ColliderShape shape = c.Owner->Shape();
  ColliderKey key;
  key.Scale = t.LossyScale();
  key.Layer = c.Owner->GetGameObject().Layer();
  key.Trigger = c.Owner->IsTrigger;
  // Most colliders are the one solid of a body on the body's own object, unchanged since the
  // last step: their place on the body follows from shape and scale alone, so nothing of the
  // body is rebuilt. Built with the same body means the last sync left it among the body's
  // solids (a change of body clears Built), and solids have no Bullet object of their own.
  if (c.Built && c.Body != nullptr && c.Body->Place == &t && !key.Trigger && !c.Key.Trigger &&
      key.Layer == c.Key.Layer && key.Scale == c.Key.Scale && shape == c.Unscaled)
    return;
  c.Unscaled = shape;
  key.Shape = ScaleShape(shape, key.Scale);
  // World placement walks the parent chain: only worked out where it is needed.
  auto rotation = [&] { return t.Rotation() * key.Shape.Rotation; };
  auto center = [&] { return t.TransformPoint(key.Shape.Center); };
  if (c.Body != nullptr) {
    const Transform& bt = *c.Body->Place;
    if (&bt == &t) {
      // Exact, so a collider on its body's own object never looks moved through rounding.
      key.RelativePosition = Vector3::Scale(key.Scale, key.Shape.Center);
      key.RelativeRotation = key.Shape.Rotation;
    } else {
      const Quaternion inverse = bt.Rotation().Inverse();
      key.RelativePosition = inverse * (center() - bt.Position());
      key.RelativeRotation = (inverse * rotation()).Normalized();
    }
  }
  const bool geometry = !c.Built || !(key.Shape == c.Key.Shape) || key.Trigger != c.Key.Trigger;
  const bool placed = Moved(key.RelativePosition, key.RelativeRotation, c.Key.RelativePosition,
                            c.Key.RelativeRotation);
  const bool layer = key.Layer != c.Key.Layer;
  const bool ownObject = c.Body == nullptr || key.Trigger;
  if (geometry) {
    // Bullet objects may still point at the old shape until they are rebuilt below.
    if (c.Shape) RetiredShapes.push_back(std::move(c.Shape));
    c.Shape = MakeShape(key.Shape);
    c.Shape->setUserPointer(&c.Tag);
  }
  c.Tag.Layer = key.Layer;
  c.Tag.Trigger = key.Trigger;
  // Most colliders sit still on their bodies: the frame is made again only when it moved.
  if (!c.Built || !(key.RelativePosition == c.Key.RelativePosition) ||
      !(key.RelativeRotation == c.Key.RelativeRotation))
    c.Relative = ToBt(key.RelativePosition, key.RelativeRotation);
  c.Key = key;
  if (ownObject) {
    const bool wasSolidOfBody =
        c.Body != nullptr &&
        std::find(c.Body->Solids.begin(), c.Body->Solids.end(), &c) != c.Body->Solids.end();
    if (wasSolidOfBody) {
      std::erase(c.Body->Solids, &c);
      c.Body->ShapeDirty = true;
    }
    if (geometry || !c.Object) {
      BuildColliderObject(c);
    } else if (layer) {
      c.Object->setUserIndex3(SoleFlags(key.Layer, key.Trigger));
      Dynamics->refreshBroadphaseProxy(c.Object.get());
    }
    c.Object->setWorldTransform(ToBt(center(), rotation()));
  } else {
    RemoveColliderObject(c);
    BodyRecord& body = *c.Body;
    if (std::find(body.Solids.begin(), body.Solids.end(), &c) == body.Solids.end()) {
      body.Solids.push_back(&c);
      std::sort(body.Solids.begin(), body.Solids.end(),
                [](const ColliderRecord* x, const ColliderRecord* y) {
                  return x->Sequence < y->Sequence;
                });
      body.ShapeDirty = true;
    } else if (geometry || placed) {
      body.ShapeDirty = true;
    }
    if (body.Tag.Sole == &c && body.Body) body.Body->setUserIndex3(SoleFlags(key.Layer, false));
  }
  c.Built = true;
}

void WorldImpl::BuildColliderObject(ColliderRecord& c) {
  RemoveColliderObject(c);
  c.Object = std::make_unique<btCollisionObject>();
  c.Object->setCollisionShape(c.Shape.get());
  c.Object->setUserPointer(&c.Tag);
  c.Object->setUserIndex(FigureTag(c.Tag.Body));
  c.Object->setUserIndex2(SoleTag(&c));
  c.Object->setUserIndex3(SoleFlags(c.Key.Layer, c.Key.Trigger));
  c.Object->setFriction(kFriction);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.Key.Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.Object->setCollisionFlags(flags);
  // A trigger keeps looking for what enters it; a static solid rests like Bullet's own.
  c.Object->forceActivationState(c.Key.Trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  Dynamics->addCollisionObject(c.Object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

void WorldImpl::BuildBody(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  btCollisionShape* shape = &b.Empty;
  b.Compound.reset();
  b.Offset.setIdentity();
  if (b.Solids.size() == 1) {
    shape = b.Solids[0]->Shape.get();
    b.Offset = b.Solids[0]->Relative;
  } else if (b.Solids.size() > 1) {
    b.Compound = std::make_unique<btCompoundShape>();
    for (ColliderRecord* c : b.Solids) b.Compound->addChildShape(c->Relative, c->Shape.get());
    shape = b.Compound.get();
  }
  b.OffsetInverse = b.Offset.inverse();
  b.Tag.Sole = b.Solids.size() == 1 ? b.Solids[0] : nullptr;
  if (!b.Body) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
    info.m_friction = kFriction;
    b.Body = std::make_unique<btRigidBody>(info);
    b.Body->setUserPointer(&b.Tag);
    b.Body->setLinearVelocity(ToBt(b.Owner->Velocity));
    b.Body->setAngularVelocity(ToBt(b.Owner->AngularVelocity));
    b.Velocity = b.Owner->Velocity;
    b.AngularVelocity = b.Owner->AngularVelocity;
  } else {
    b.Body->setCollisionShape(shape);
  }
  b.Body->setUserIndex(FigureTag(&b));
  b.Body->setUserIndex2(SoleTag(b.Tag.Sole));
  b.Body->setUserIndex3(b.Tag.Sole != nullptr ? SoleFlags(b.Tag.Sole->Key.Layer, false) : 0);
  b.Tag.Layer = b.Owner->GetGameObject().Layer();
  ApplyMode(b);
  PlaceBody(b, true);
  AddBodyToWorld(b);
  ++b.Version;
  b.ShapeDirty = false;
}

void WorldImpl::ApplyMode(BodyRecord& b) {
  const Rigidbody& rb = *b.Owner;
  const bool wasIn = b.InWorld;
  RemoveBodyFromWorld(b);
  btRigidBody& body = *b.Body;
  const float mass = rb.Mass > 0.0f ? rb.Mass : 1.0f;
  if (!(rb.Mass > 0.0f) && !rb.IsKinematic) {
    Debug::EngineError("Rigidbody on '" + rb.GetGameObject().Path() +
                       "': the mass must be positive; 1 kg is used");
  }
  if (rb.IsKinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (b.Solids.empty()) {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a half-metre ball's
    } else {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    SetSweep(b);
  }
  // Each body carries its gravity, so that UseGravity can leave a body out of it.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.UseGravity ? GravityValue : btVector3(0, 0, 0));
  body.updateInertiaTensor();
  b.Kinematic = rb.IsKinematic;
  b.Gravity = rb.UseGravity;
  b.Mass = rb.Mass;
  b.ModeDirty = false;
  if (wasIn) AddBodyToWorld(b);
}

void WorldImpl::PlaceBody(BodyRecord& b, bool teleport) {
  const Transform& t = *b.Place;
  b.WrittenPosition = t.Position();
  b.WrittenRotation = t.Rotation();
  b.PoseStamp = t.WorldStamp();
  b.HasPose = true;
  const btTransform pose = ToBt(b.WrittenPosition, b.WrittenRotation) * b.Offset;
  b.Body->setWorldTransform(pose);
  // A kinematic body keeps its last pose as the interpolation start: Bullet derives the
  // velocity of the kinematic move from the two.
  if (teleport) b.Body->setInterpolationWorldTransform(pose);
  if (!b.Kinematic) b.Body->activate(true);
}

void WorldImpl::SyncBody(BodyRecord& b) {
  Rigidbody& rb = *b.Owner;
  if (b.ShapeDirty || !b.Body) BuildBody(b);
  const int layer = rb.GetGameObject().Layer();
  if (layer != b.Tag.Layer) {
    b.Tag.Layer = layer;
    if (b.InWorld) Dynamics->refreshBroadphaseProxy(b.Body.get());
  }
  if (b.ModeDirty || rb.IsKinematic != b.Kinematic || rb.UseGravity != b.Gravity ||
      rb.Mass != b.Mass) {
    const bool teleport = !rb.IsKinematic && b.Kinematic;
    ApplyMode(b);
    if (teleport) PlaceBody(b, true);
  }
  btRigidBody& body = *b.Body;
  const Transform& t = *b.Place;
  if (b.Kinematic) {
    PlaceBody(b, false);
  } else if (!b.HasPose || t.WorldStamp() != b.PoseStamp) {
    // Untouched since the write-back (the usual case) it cannot have moved: its world pose is
    // not even worked out.
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (!b.HasPose || Moved(p, q, b.WrittenPosition, b.WrittenRotation)) {
      PlaceBody(b, true);
    } else {
      b.PoseStamp = t.WorldStamp();
    }
  }
  if (!(rb.Velocity == b.Velocity)) {
    body.setLinearVelocity(ToBt(rb.Velocity));
    b.Velocity = rb.Velocity;
    body.activate(true);
  }
  if (!(rb.AngularVelocity == b.AngularVelocity)) {
    body.setAngularVelocity(ToBt(rb.AngularVelocity));
    b.AngularVelocity = rb.AngularVelocity;
    body.activate(true);
  }
  b.PreVelocity = body.getLinearVelocity();
  b.PreAngular = body.getAngularVelocity();
}

void WorldImpl::WriteBack() {
  Fallen.clear();
  for (std::size_t i = 0; i < Bodies.size(); ++i) {
    PrefetchAhead(Bodies, i, 4, [](const BodyRecord& next) {
      Prefetch(next.Owner, 2);
      Prefetch(next.Place, 3);
      Prefetch(next.Body.get(), 6);
    });
    BodyRecord& b = *Bodies[i];
    if (!b.Body || !b.InWorld) continue;
    btRigidBody& body = *b.Body;
    // Sleeping bodies too: a resting bone under a parent bone that moved would be dragged.
    if (!b.Kinematic) {
      const btTransform pose = body.getWorldTransform() * b.OffsetInverse;
      Transform& t = *b.Place;
      // World pose into local through the parent: parents were written first.
      b.WrittenPosition = FromBt(pose.getOrigin());
      b.WrittenRotation = FromBt(pose.getRotation()).Normalized();
      t.SetPositionAndRotation(b.WrittenPosition, b.WrittenRotation);
      b.PoseStamp = t.WorldStamp();
      // Noted while the record is at hand (a pose that is not a number has fallen too).
      if (b.HasPose && !(b.WrittenPosition.y >= KillHeight))
        Fallen.emplace_back(&b.Owner->GetGameObject());
      CapSpin(body);
    }
    b.Velocity = FromBt(body.getLinearVelocity());
    b.AngularVelocity = FromBt(body.getAngularVelocity());
    b.Owner->Velocity = b.Velocity;
    b.Owner->AngularVelocity = b.AngularVelocity;
  }
}

}  // namespace klonkeroo::physics
