/*
 * Connects components and game code to the Bullet-backed WorldImpl, which does the simulation.
 * Adding a component creates a record, links it both ways and sets dirty flags; Step then syncs
 * those changes, simulates and delivers the hooks. Removing one cuts the link at once but parks
 * the record in a Dead list. The static Physics calls and the collider picker look up the physics
 * world on each use through a table keyed by World.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo {
namespace {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::JointRecord;

// One physics world per World; components find theirs through the object they sit on.
std::vector<std::pair<const World*, PhysicsWorld*>>& Worlds() {
  // Holds plain pointers and owns nothing: the constructor adds the entry and the destructor takes
  // it out. There is no lock, so creation, destruction and lookup must not overlap across threads.
  static std::vector<std::pair<const World*, PhysicsWorld*>> worlds;
  return worlds;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _impl(std::make_unique<physics::WorldImpl>(world)) {
  // A second physics world is still constructed but stays out of the table, so For keeps returning
  // the first. Components already registered there have a record, and Add skips them.
  if (For(world) != nullptr) {
    Debug::EngineError("a World has one physics world; the second one sees no colliders");
  } else {
    Worlds().emplace_back(&world, this);
  }
  // Components enabled before the physics world existed join it now.
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* body = dynamic_cast<Rigidbody*>(component.get())) Add(*body);
      if (auto* collider = dynamic_cast<Collider*>(component.get())) Add(*collider);
      if (auto* joint = dynamic_cast<CharacterJoint*>(component.get())) Add(*joint);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Leaves the table first, so For can no longer hand out this object while it is being torn down.
  // Erasing by physics pointer rather than by World leaves the first entry alone when a refused
  // second world dies.
  std::erase_if(Worlds(), [this](const auto& entry) { return entry.second == this; });
  if (_engine != nullptr) _engine->SetPhysics(nullptr);
  // Components outlive us: they must not point at records that are about to go.
  for (auto& c : _impl->Colliders) {
    // Alive tells whether the component still exists; Owner is a raw pointer and must not be
    // followed without that check. Records in the Dead lists need no visit, because Remove has
    // already cleared their component's pointer.
    if (c->Alive) c->Owner->_record = nullptr;
  }
  for (auto& b : _impl->Bodies) {
    if (b->Alive) b->Owner->_record = nullptr;
  }
  for (auto& j : _impl->Joints) {
    if (j->Alive) j->Owner->_record = nullptr;
  }
}

// The caller owns the result while the engine keeps a raw pointer. Setting _engine is what makes
// the destructor withdraw that pointer, so a world constructed directly never touches an engine.
std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(Engine& engine) {
  auto physics = std::make_unique<PhysicsWorld>(engine.GetWorld());
  physics->_engine = &engine;
  engine.SetPhysics(physics.get());
  return physics;
}

PhysicsWorld* PhysicsWorld::For(const World& world) {
  for (const auto& [w, physics] : Worlds()) {
    if (w == &world) return physics;
  }
  return nullptr;
}

void PhysicsWorld::Step(float seconds) {
  physics::WorldImpl& impl = *_impl;
  // The order matters. Sync brings in the game's changes before the solver runs, and joints are
  // corrected before poses are written back, so that the objects receive the corrected poses.
  // Hooks run after that and see the new positions. Fallen objects are switched off once the hooks
  // are done, and the graveyard is emptied last, because hooks may themselves disable components.
  impl.Sync();
  // Zero substeps makes Bullet advance once by exactly this time, with no accumulator and no
  // interpolation.
  impl.Dynamics->stepSimulation(seconds, 0, seconds);
  impl.HoldJoints();
  impl.WriteBack();
  impl.CollectAndDeliver();
  impl.SwitchOffFallen();
  impl.FreeGraveyard();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggers triggers) {
  return _impl->Raycast(ray, maxDistance, layerMask, triggers);
}

namespace {

// Sets or clears the pair (a, b) in a symmetric table of layer bits.
bool SetLayerPair(std::array<std::uint32_t, 32>& masks, int a, int b, bool on,
                  const char* operation) {
  // Checked before the shifts and the indexing, since a layer outside 0 to 31 would be invalid for
  // both. The false result keeps the callers from marking proxies dirty when nothing changed.
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::EngineError(std::string(operation) + ": layers are 0 to 31; ignored");
    return false;
  }
  // For layers 3 and 5, row 3 gets bit 5 (value 32) and row 5 gets bit 3 (value 8), so a lookup
  // works from either side. With a equal to b, both writes hit the same bit.
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (on) {
    masks[a] |= bitB;
    masks[b] |= bitA;
  } else {
    masks[a] &= ~bitB;
    masks[b] &= ~bitA;
  }
  return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::GroundBelow(const Vector3& origin, float maxDistance,
                                                    const Transform* ignore) {
  return _impl->GroundBelow(origin, maxDistance, ignore);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // A set bit in this table means the layers do meet, hence the negation. In the kinematic table
  // below, a set bit means report, so that flag passes unchanged.
  if (SetLayerPair(_impl->_layerMasks, a, b, !ignore, "IgnoreLayerCollision"))
    _impl->ProxiesDirty = true;
}

void PhysicsWorld::ReportKinematicContacts(int a, int b, bool report) {
  if (SetLayerPair(_impl->KinematicMasks, a, b, report, "ReportKinematicContacts"))
    _impl->ProxiesDirty = true;
}

void PhysicsWorld::SetKillHeight(float height) {
  _impl->KillHeight = height;
}

float PhysicsWorld::KillHeight() const {
  return _impl->KillHeight;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Out-of-range layers read as not ignored, and unlike the setter this logs nothing.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !_impl->LayersMeet(a, b);
}

Vector3 PhysicsWorld::Gravity() const {
  return physics::FromBt(_impl->GravityValue);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  _impl->GravityValue = physics::ToBt(gravity);
  _impl->Dynamics->setGravity(_impl->GravityValue);
  // Bodies carry their own gravity (so UseGravity can turn it off): re-apply at the next sync.
  for (auto& b : _impl->Bodies) b->ModeDirty = true;
}

// ---- Registration -------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  // The record pointer doubles as the registered flag, so adding twice is harmless. That matters
  // because both the constructor's scan and OnEnable can add the same component.
  if (collider._record != nullptr) return;
  auto record = std::make_unique<ColliderRecord>();
  record->Owner = &collider;
  record->Place = &collider.GetTransform();
  record->Alive = Ref<Collider>(&collider);
  // Colliders and bodies draw from one counter, so the number reflects joining order across both.
  // A component that is removed and added again gets a new, higher number.
  record->Sequence = _impl->NextSequence++;
  record->Tag.Collider = record.get();
  // The address must be taken before the move below empties the unique_ptr; the record itself
  // stays put when the vector grows.
  collider._record = record.get();
  _impl->Colliders.push_back(std::move(record));
  _impl->OwnersDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  auto* record = static_cast<ColliderRecord*>(collider._record);
  if (record == nullptr) return;
  collider._record = nullptr;
  _impl->Detach(*record);
  auto it = std::find_if(_impl->Colliders.begin(), _impl->Colliders.end(),
                         [&](const auto& c) { return c.get() == record; });
  // Ownership moves to the Dead list before the erase, which would otherwise destroy nothing but
  // an already needed slot's record. The search cannot fail as long as a non-null _record means
  // the record is in the list.
  _impl->DeadColliders.push_back(std::move(*it));
  _impl->Colliders.erase(it);
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body._record != nullptr) return;
  auto record = std::make_unique<BodyRecord>();
  record->Owner = &body;
  record->Place = &body.GetTransform();
  record->Alive = Ref<Rigidbody>(&body);
  record->Sequence = _impl->NextSequence++;
  record->Tag.Body = record.get();
  body._record = record.get();
  _impl->BodyByObject[&body.GetGameObject()] = record.get();
  ++_impl->BodiesChanged;
  _impl->Bodies.push_back(std::move(record));
  _impl->OwnersDirty = true;
  _impl->OrderDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  auto* record = static_cast<BodyRecord*>(body._record);
  if (record == nullptr) return;
  body._record = nullptr;
  _impl->Detach(*record);
  auto it = std::find_if(_impl->Bodies.begin(), _impl->Bodies.end(),
                         [&](const auto& b) { return b.get() == record; });
  _impl->DeadBodies.push_back(std::move(*it));
  _impl->Bodies.erase(it);
  // Colliders that belonged to this body may now belong to one further up or become static, so
  // owners must be worked out again.
  _impl->OwnersDirty = true;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
  if (joint._record != nullptr) return;
  auto record = std::make_unique<JointRecord>();
  record->Owner = &joint;
  record->Place = &joint.GetTransform();
  record->Alive = Ref<CharacterJoint>(&joint);
  joint._record = record.get();
  _impl->Joints.push_back(std::move(record));
  _impl->JointOrderDirty = true;
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
  auto* record = static_cast<JointRecord*>(joint._record);
  if (record == nullptr) return;
  joint._record = nullptr;
  _impl->RemoveConstraint(*record);
  // Marks the record itself, since it stays in memory in the Dead list after leaving the active
  // one.
  record->Removed = true;
  auto it = std::find_if(_impl->Joints.begin(), _impl->Joints.end(),
                         [&](const auto& j) { return j.get() == record; });
  _impl->DeadJoints.push_back(std::move(*it));
  _impl->Joints.erase(it);
}

// ---- Game-code facade ---------------------------------------------------------------------

namespace {
PhysicsWorld* Running() {
  // Looked up on every call and never cached, so the facade follows a change of current world.
  World* world = World::Current();
  return world != nullptr ? PhysicsWorld::For(*world) : nullptr;
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
  PhysicsWorld* physics = Running();
  if (physics == nullptr) return std::nullopt;
  return physics->Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::GroundBelow(const Vector3& origin, float maxDistance,
                                               const Transform* ignore) {
  PhysicsWorld* physics = Running();
  if (physics == nullptr) return std::nullopt;
  return physics->GroundBelow(origin, maxDistance, ignore);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* physics = Running()) {
    physics->IgnoreLayerCollision(a, b, ignore);
  } else {
    Debug::EngineError("IgnoreLayerCollision: there is no physics world; ignored");
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* physics = Running();
  return physics != nullptr && physics->GetIgnoreLayerCollision(a, b);
}

Vector3 Physics::Gravity() {
  PhysicsWorld* physics = Running();
  return physics != nullptr ? physics->Gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* physics = Running()) {
    physics->SetGravity(gravity);
  } else {
    Debug::EngineError("SetGravity: there is no physics world; ignored");
  }
}

World& PhysicsWorld::TargetWorld() const {
  return _impl->TheWorld;
}

InputState::ColliderPicker MakeColliderPicker(PhysicsWorld& physics, ScreenRayProvider rays,
                                              int tappable) {
  return [world = &physics.TargetWorld(), rays = std::move(rays),
          tappable](Vector2 screenPoint) -> GameObject* {
    PhysicsWorld* current = PhysicsWorld::For(*world);
    // A missing physics world, an empty provider and a point without a ray all end as an empty
    // ray, so the single test below covers them and makes current usable after it.
    const std::optional<Ray> ray = current != nullptr && rays ? rays(screenPoint) : std::nullopt;
    if (!ray) return nullptr;
    const auto hit = current->Raycast(*ray, 1e6f, tappable, QueryTriggers::Collide);
    if (!hit) return nullptr;
    // A collider that moves with a body taps the body's object: a tap anywhere on an enemy
    // reaches the enemy itself.
    Rigidbody* body = hit->HitCollider->AttachedRigidbody();
    return body != nullptr ? &body->GetGameObject() : &hit->HitCollider->GetGameObject();
  };
}

}  // namespace klonkeroo
