#pragma once
// Private to the physics library: the records behind PhysicsWorld and the Bullet world they
// feed. Records live from registration to removal; a removed record waits in the graveyard
// until the hooks of the current step are delivered, so pointers held by them stay valid.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"
#include "platform/objects/Transform.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"

namespace klonkeroo {
class GameObject;
}

namespace klonkeroo::physics {

struct BodyRecord;
struct ColliderRecord;

// What the user pointer of every Bullet collision object points at.
struct Participant {
  BodyRecord* Body = nullptr;          // the body it moves with, if any
  ColliderRecord* Collider = nullptr;  // null for a body's own object (its solid colliders)
  ColliderRecord* Sole = nullptr;      // a body's only solid, as its Bullet body was last built
  int Layer = 0;
  bool Trigger = false;
};

// The part of a collider that decides its Bullet shape and placement. What every step compares
// comes first (see ColliderRecord).
struct ColliderKey {
  int Layer = 0;
  bool Trigger = false;
  Vector3 Scale;
  ColliderShape Shape;
  Vector3 RelativePosition;  // in the body's frame (or the world, for a static collider)
  Quaternion RelativeRotation;
};

// The records are read every step, a thousand and more of them in a level full of ragdolls:
// what every step reads comes first, so that it takes two or three cache lines rather than one
// here and one there.
struct ColliderRecord {
  // ---- read every step
  Collider* Owner = nullptr;
  const Transform* Place = nullptr;  // the owner's, read every step without going through it
  BodyRecord* Body = nullptr;
  std::uint64_t Sequence = 0;
  Ref<Collider> Alive;
  bool Removed = false;
  bool Built = false;
  ColliderShape Unscaled;  // the component's shape as last synchronised, before the scale
  ColliderKey Key;
  // Trigger stays, collision stays: found taken by no component of this side at the World's
  // stamp (World::Changes) with this body. A component that could take them must be made, which
  // moves the stamp; until then the side is passed over without a look at its components.
  std::array<std::uint64_t, 2> QuietAt{kNeverQuiet, kNeverQuiet};
  std::array<const BodyRecord*, 2> QuietBody{nullptr, nullptr};
  static constexpr std::uint64_t kNeverQuiet = ~std::uint64_t{0};
  // ---- read when something changed
  btTransform Relative = btTransform::getIdentity();  // collider frame in the body's frame
  std::unique_ptr<btCollisionShape> Shape;
  std::unique_ptr<btCollisionObject> Object;  // static solids and every trigger
  Participant Tag;
  // Ancestors up to the owning body (or the root) when the owner was resolved.
  std::vector<const Transform*> Chain;
};

struct BodyRecord {
  // ---- read and written every step (sync, write-back, contacts)
  btTransform OffsetInverse = btTransform::getIdentity();
  // Velocities before the step, for the relative velocity of collisions.
  btVector3 PreVelocity{0, 0, 0};
  btVector3 PreAngular{0, 0, 0};
  Rigidbody* Owner = nullptr;
  Transform* Place = nullptr;  // the owner's, read and written every step
  std::unique_ptr<btRigidBody> Body;
  const Transform* Parent = nullptr;
  std::uint64_t PoseStamp = 0;  // the Transform's WorldStamp when its pose was last compared
  // The game's side as last synchronised.
  Vector3 Velocity, AngularVelocity;
  Vector3 WrittenPosition;
  Quaternion WrittenRotation;
  float Mass = 1.0f;
  int Version = 0;  // bumped when Offset or the Bullet body changes; joints rebuild on it
  bool Removed = false;
  bool ShapeDirty = true;
  bool ModeDirty = true;
  bool InWorld = false;
  bool Kinematic = false;
  bool Gravity = true;
  bool HasPose = false;
  Participant Tag;
  // ---- read when something changed
  Ref<Rigidbody> Alive;
  std::uint64_t Sequence = 0;
  std::unique_ptr<btCompoundShape> Compound;
  btEmptyShape Empty;
  std::vector<ColliderRecord*> Solids;              // in compound child order
  btTransform Offset = btTransform::getIdentity();  // object frame to Bullet frame
  std::uint64_t Group = 0;          // of the jointed figure it belongs to, if any (0: none)
  BodyRecord* GroupRoot = nullptr;  // while the figures are worked out
  int Depth = 0;
  const Transform* FigureRoot = nullptr;  // while the order is worked out
  std::uint64_t FigureRank = 0;           // the first registered body of its hierarchy
};

struct JointRecord {
  // ---- read every step, holding the bones together after it
  btVector3 AnchorA{0, 0, 0}, AnchorB{0, 0, 0};  // the shared point in each Bullet body's frame
  std::unique_ptr<btTypedConstraint> Constraint;
  BodyRecord* A = nullptr;
  BodyRecord* B = nullptr;
  btRigidBody* BodyA = nullptr;  // theirs in Bullet while the constraint stands
  btRigidBody* BodyB = nullptr;
  CharacterJoint* Owner = nullptr;
  int VersionA = -1;
  int VersionB = -1;
  // The bodies as last looked up: again only when bodies joined or left, or the game connected
  // the joint to another body.
  std::uint64_t LookedUpAt = 0;
  const Rigidbody* LookedUpConnected = nullptr;
  // ---- read when something changed
  const Transform* Place = nullptr;
  Ref<CharacterJoint> Alive;
  bool Removed = false;
  bool HasRest = false;
  btTransform RestA, RestB;  // the joint frame in each object's frame
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PairState {
  ColliderRecord* A = nullptr;
  ColliderRecord* B = nullptr;
  // A touching pair found taken by neither side's components (collision stays) at the World's
  // stamp and WorldImpl::OwnersChanged: passed over without a look at either record meanwhile.
  std::uint64_t QuietAt = kNeverQuiet;
  std::uint64_t QuietOwners = 0;
  static constexpr std::uint64_t kNeverQuiet = ~std::uint64_t{0};
};

// Pairs in key order: rebuilt every step, so a flat sorted table beats a tree of nodes.
using PairTable = std::vector<std::pair<PairKey, PairState>>;

inline const PairState* Find(const PairTable& table, const PairKey& key) {
  const auto it =
      std::lower_bound(table.begin(), table.end(), key,
                       [](const auto& entry, const PairKey& k) { return entry.first < k; });
  return it != table.end() && it->first == key ? &it->second : nullptr;
}

inline bool Contains(const PairTable& table, const PairKey& key) {
  return Find(table, key) != nullptr;
}

// What Bullet's objects carry besides their figure (see WorldImpl::FigureTag), so that the
// contacts of settled pairs are read without a look at our records: user index 2 holds the
// sequence of the one collider the object stands for (-1: none, or several), user index 3
// that collider's layer and whether it is a trigger.
constexpr int kTriggerBit = 1;
inline int SoleTag(const ColliderRecord* c) {
  if (c == nullptr || c->Sequence > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return -1;
  return static_cast<int>(c->Sequence);
}
inline int SoleFlags(int layer, bool trigger) {
  return (layer & 31) << 1 | (trigger ? kTriggerBit : 0);
}
inline int FlagsLayer(int flags) {
  return flags >> 1 & 31;
}

// The records and the components, transforms and Bullet bodies they point at lie scattered over
// the heap, and each step walks a thousand and more of them: a walk asks for what it reaches
// a few turns later, so that the waits for memory overlap instead of coming one by one.
inline void Prefetch(const void* p, int lines = 1) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// Record `i + kAhead` is asked for, and what record `i + 1` points at.
constexpr std::size_t kAhead = 3;

template <class Records, class Near>
void PrefetchAhead(const Records& records, std::size_t i, int lines, Near near) {
  if (i + kAhead < records.size()) Prefetch(records[i + kAhead].get(), lines);
  if (i + 1 < records.size()) near(*records[i + 1]);
}

struct WorldImpl {
  explicit WorldImpl(World& world);
  ~WorldImpl();

  // ---- bookkeeping (PhysicsWorld.cpp)
  void Detach(ColliderRecord& record);
  void Detach(BodyRecord& record);
  void ForgetPairs(const ColliderRecord& record);
  void FreeGraveyard();

  // ---- the game's side into Bullet (Sync.cpp)
  void Sync();
  void ResolveOwner(ColliderRecord& c);
  void SyncCollider(ColliderRecord& c);
  void BuildColliderObject(ColliderRecord& c);
  void RemoveColliderObject(ColliderRecord& c);
  void SyncBody(BodyRecord& b);
  void BuildBody(BodyRecord& b);
  void AddBodyToWorld(BodyRecord& b);
  void RemoveBodyFromWorld(BodyRecord& b);
  void ApplyMode(BodyRecord& b);
  void PlaceBody(BodyRecord& b, bool teleport);
  void WriteBack();
  void RefreshAllProxies();
  // What the user index of a Bullet object moving with `body` holds: the same positive number
  // for the objects of one body or one jointed figure, which never meet; 0 for static objects
  // (and, past the int range, for any: the pair filter then reads the records).
  static int FigureTag(const BodyRecord* body);
  void TagFigures();  // after the figures changed

  // ---- joints (Joints.cpp)
  void SyncJoints();
  void GroupJointedBodies();
  void RemoveConstraint(JointRecord& j);

  // ---- holding bodies together and in the world (Hold.cpp)
  void HoldJoints();
  void CapSpin(btRigidBody& body) const;
  void SetSweep(BodyRecord& b) const;
  void SwitchOffFallen();

  // ---- hooks (Contacts.cpp)
  void CollectAndDeliver();

  // ---- queries (Queries.cpp)
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                    QueryTriggers triggers);
  std::optional<RaycastHit> GroundBelow(const Vector3& origin, float maxDistance,
                                        const Transform* ignore);

  bool LayersMeet(int a, int b) const { return (_layerMasks[a & 31] >> (b & 31) & 1u) != 0; }
  bool KinematicsMeet(int a, int b) const { return (KinematicMasks[a & 31] >> (b & 31) & 1u) != 0; }

  World& TheWorld;
  std::unique_ptr<btDefaultCollisionConfiguration> Configuration;
  std::unique_ptr<btCollisionDispatcher> Dispatcher;
  std::unique_ptr<btBroadphaseInterface> Broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
  std::unique_ptr<btDiscreteDynamicsWorld> Dynamics;
  std::unique_ptr<btOverlapFilterCallback> Filter;
  btVector3 GravityValue{0, -9.81f, 0};

  std::uint64_t NextSequence = 1;
  std::vector<std::unique_ptr<ColliderRecord>> Colliders;
  std::vector<std::unique_ptr<BodyRecord>> Bodies;  // parents before children after Sync
  std::vector<std::unique_ptr<JointRecord>> Joints;
  std::vector<std::unique_ptr<ColliderRecord>> DeadColliders;
  std::vector<std::unique_ptr<BodyRecord>> DeadBodies;
  std::vector<std::unique_ptr<JointRecord>> DeadJoints;
  std::vector<std::unique_ptr<btCollisionShape>> RetiredShapes;
  std::unordered_map<const GameObject*, BodyRecord*> BodyByObject;
  std::uint64_t BodiesChanged = 1;  // counts changes of BodyByObject
  std::uint64_t OwnersChanged = 1;  // counts changes of the body a collider moves with
  std::uint64_t PairEdits = 0;      // counts removals from the pair tables
  bool OwnersDirty = true;
  bool OrderDirty = true;
  bool ProxiesDirty = false;
  bool Delivering = false;
  bool JointOrderDirty = true;
  bool GroupsDirty = false;
  float KillHeight = -25.0f;
  std::vector<Ref<GameObject>> Fallen;  // below the kill height this step
  std::array<std::uint32_t, 32> KinematicMasks{};

  PairTable Triggers;  // overlapping last step
  PairTable Touching;  // solid pairs in contact, for entry once

  std::array<std::uint32_t, 32> _layerMasks;
};

}  // namespace klonkeroo::physics
