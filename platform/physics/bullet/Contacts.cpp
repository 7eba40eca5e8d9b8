// Trigger and collision hooks of one step: pairs read from Bullet's contact manifolds after the
// step, compared with the last step's, then delivered at once (order in PhysicsWorld.h).

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/objects/GameObject.h"
#include "platform/objects/HookCall.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo::physics {
namespace {

// Solid colliders this close count as touching, as with a contact offset.
constexpr float kTouchDistance = 0.005f;

struct FoundPair {
  PairKey Key;
  ColliderRecord* A = nullptr;
  ColliderRecord* B = nullptr;
  bool Trigger = false;
  bool Touching = false;
  bool WasTouching = false;            // solid pairs in contact last step
  std::vector<ContactPoint> Contacts;  // normals point from B towards A
  PairState Last;                      // its entry of last step's touching pairs, if any
};

ColliderRecord* Resolve(const Participant* p, int childIndex) {
  if (p == nullptr) return nullptr;
  if (p->Collider != nullptr) return p->Collider;
  // Most bodies have one solid: named beside the body's tag, so its list is not read.
  if (p->Sole != nullptr) return p->Sole;
  const auto& solids = p->Body->Solids;
  if (solids.size() == 1) return solids[0];
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size())
    return solids[childIndex];
  return nullptr;
}

btVector3 VelocityAt(const ColliderRecord& c, const btVector3& point) {
  const BodyRecord* b = c.Body;
  if (b == nullptr || !b->Body) return {0, 0, 0};
  // A kinematic body's velocity is that of this step's move; a dynamic one's from before the
  // solver stopped it.
  const btVector3 linear = b->Kinematic ? b->Body->getLinearVelocity() : b->PreVelocity;
  const btVector3 angular = b->Kinematic ? b->Body->getAngularVelocity() : b->PreAngular;
  return linear + angular.cross(point - b->Body->getCenterOfMassPosition());
}

bool Gone(const ColliderRecord& c) {
  return c.Removed || !c.Alive;
}

// A collision as the other side of the pair sees it, before contact points.
Collision Against(const ColliderRecord& other) {
  Collision collision;
  collision.Other = other.Owner;
  collision.OtherObject = &other.Owner->GetGameObject();
  return collision;
}

// The hooks that a component can show it does not take (see Component).
enum class Hook { Once, TriggerStay, CollisionStay };

bool Skips(const Component& c, Hook hook) {
  switch (hook) {
    case Hook::TriggerStay:
      return c.SkipsTriggerStay();
    case Hook::CollisionStay:
      return c.SkipsCollisionStay();
    case Hook::Once:
      break;
  }
  return false;
}

// The object of the collider's body when it is another than the collider's own, or nullptr.
GameObject* BodyObject(const ColliderRecord& self) {
  if (self.Body == nullptr || self.Body->Removed) return nullptr;
  GameObject* bodyObject = &self.Body->Owner->GetGameObject();
  return bodyObject == &self.Owner->GetGameObject() ? nullptr : bodyObject;
}

// Whether a component of the collider's object or its body's object may take a hook of every
// step. Most pairs that stay in contact are bones and scenery with no one listening: a no is
// kept while it holds, sparing those pairs a look at their components every step.
bool Listens(ColliderRecord& self, Hook kind, const World& world) {
  const std::size_t which = kind == Hook::TriggerStay ? 0 : 1;
  if (self.QuietAt[which] == world.Changes() && self.QuietBody[which] == self.Body) return false;
  auto listens = [&](const GameObject* object) {
    if (object == nullptr) return false;
    return std::any_of(object->Components().begin(), object->Components().end(),
                       [&](const auto& c) { return !Skips(*c, kind); });
  };
  if (listens(&self.Owner->GetGameObject()) || listens(BodyObject(self))) return true;
  self.QuietAt[which] = world.Changes();
  self.QuietBody[which] = self.Body;
  return false;
}

// Calls `hook` on every enabled component of the collider's object and of its body's object,
// while both colliders of the pair stay in the world.
void DeliverSide(ColliderRecord& self, ColliderRecord& other, Hook kind, const char* name,
                 const std::function<void(Component&)>& hook) {
  GameObject& own = self.Owner->GetGameObject();
  GameObject* bodyObject = BodyObject(self);
  Ref<GameObject> objects[2] = {Ref<GameObject>(&own), Ref<GameObject>(bodyObject)};
  for (const Ref<GameObject>& ref : objects) {
    for (std::size_t i = 0;; ++i) {
      GameObject* object = ref.Get();
      if (object == nullptr || !object->ActiveInHierarchy() || Gone(self) || Gone(other)) break;
      if (i >= object->Components().size()) break;
      Component& c = *object->Components()[i];
      if (c.IsActiveAndEnabled() && !Skips(c, kind)) CallHook(c, name, [&] { hook(c); });
    }
  }
}

// Pairs in key order, each once: a body of several solids can meet another in more than one
// manifold, and its points are gathered into one pair in the order met.
void MergeByKey(std::vector<FoundPair>& found) {
  // Sorted with their keys beside them: a sort that looked each key up in `found` would
  // wander over all of it for every comparison.
  std::vector<std::pair<PairKey, std::uint32_t>> order(found.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = {found[i].Key, i};
  std::sort(order.begin(), order.end());
  std::vector<FoundPair> merged;
  merged.reserve(found.size());
  for (const auto& [key, i] : order) {
    if (!merged.empty() && merged.back().Key == found[i].Key) {
      FoundPair& into = merged.back();
      into.Touching = into.Touching || found[i].Touching;
      into.Contacts.insert(into.Contacts.end(), found[i].Contacts.begin(), found[i].Contacts.end());
      continue;
    }
    merged.push_back(std::move(found[i]));
  }
  found.swap(merged);
}

// A manifold between two single solids that touched last step, read from what Bullet's objects
// carry alone: most manifolds of a step are such, bones and shards lying on the floor and on
// each other. False leaves the manifold to GatherManifold, which reads the records.
bool GatherSettled(const btPersistentManifold& manifold, const WorldImpl& world,
                   std::vector<FoundPair>& found) {
  const btCollisionObject& o0 = *manifold.getBody0();
  const btCollisionObject& o1 = *manifold.getBody1();
  const int s0 = o0.getUserIndex2();
  const int s1 = o1.getUserIndex2();
  if (s0 < 0 || s1 < 0 || s0 == s1) return false;
  const int f0 = o0.getUserIndex3();
  const int f1 = o1.getUserIndex3();
  if (((f0 | f1) & kTriggerBit) != 0) return false;
  // Layers that do not meet give no pair, as the records would say.
  if (!world.LayersMeet(FlagsLayer(f0), FlagsLayer(f1))) return true;
  const auto low = static_cast<std::uint64_t>(std::min(s0, s1));
  const auto high = static_cast<std::uint64_t>(std::max(s0, s1));
  const PairKey key{low, high};
  const PairState* last = Find(world.Touching, key);
  if (last == nullptr) return false;
  FoundPair& pair = found.emplace_back();
  pair.Key = key;
  pair.A = last->A;
  pair.B = last->B;
  pair.WasTouching = true;
  pair.Last = *last;
  // A pair touching since the last step needs no contact points, only whether it still touches.
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() <= kTouchDistance) {
      pair.Touching = true;
      break;
    }
  }
  return true;
}

// The pairs that meet among one manifold's points, added to `found`.
void GatherManifold(btPersistentManifold* manifold, const WorldImpl& world,
                    std::vector<FoundPair>& found) {
  // Bullet keeps a manifold for every pair whose boxes overlap: most hold no points.
  if (manifold->getNumContacts() == 0) return;
  if (GatherSettled(*manifold, world, found)) return;
  const auto* p0 = static_cast<const Participant*>(manifold->getBody0()->getUserPointer());
  const auto* p1 = static_cast<const Participant*>(manifold->getBody1()->getUserPointer());
  // Bullet keeps old points while they drift along the normal, which no solid pair allows
  // but a body passing through a trigger does: trigger overlaps are read from this step's
  // points only. Triggers never sleep, so their pairs are tested again every step.
  struct Clear {
    btPersistentManifold* Manifold;
    bool Trigger;
    ~Clear() {
      if (Trigger) Manifold->clearManifold();
    }
  } clear{manifold, (p0 != nullptr && p0->Trigger) || (p1 != nullptr && p1->Trigger)};
  // The points of one manifold nearly always belong to one pair: only a change of key starts
  // another entry.
  std::size_t last = found.size();
  // Likewise the checks of the two colliders: made again only when a point names others.
  const ColliderRecord* checked0 = nullptr;
  const ColliderRecord* checked1 = nullptr;
  bool meet = false;
  // Between two single colliders every point names the same pair: once that pair is known to
  // touch and needs no points (a trigger's, or one touching since the last step), the other
  // points can tell nothing more.
  auto single = [](const Participant* p) {
    return p != nullptr &&
           (p->Collider != nullptr || p->Sole != nullptr || p->Body->Solids.size() == 1);
  };
  const bool onePair = single(p0) && single(p1);
  for (int i = 0; i < manifold->getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold->getContactPoint(i);
    ColliderRecord* c0 = Resolve(p0, point.m_index0);
    ColliderRecord* c1 = Resolve(p1, point.m_index1);
    if (c0 != checked0 || c1 != checked1 || i == 0) {
      checked0 = c0;
      checked1 = c1;
      meet = c0 != nullptr && c1 != nullptr && c0 != c1 && !Gone(*c0) && !Gone(*c1) &&
             world.LayersMeet(c0->Key.Layer, c1->Key.Layer);
    }
    if (!meet) {
      if (onePair) break;
      continue;
    }
    btVector3 normal = point.m_normalWorldOnB;  // towards body 0
    if (c0->Sequence > c1->Sequence) {
      std::swap(c0, c1);
      normal = -normal;
    }
    const PairKey key{c0->Sequence, c1->Sequence};
    if (last == found.size() || found[last].Key != key) {
      last = found.size();
      FoundPair& added = found.emplace_back();
      added.Key = key;
      added.A = c0;
      added.B = c1;
      added.Trigger = c0->Key.Trigger || c1->Key.Trigger;
      if (!added.Trigger) {
        if (const PairState* before = Find(world.Touching, key)) {
          added.WasTouching = true;
          added.Last = *before;
        }
      }
    }
    FoundPair& pair = found[last];
    const float distance = point.getDistance();
    if (pair.Trigger) {
      pair.Touching = pair.Touching || distance <= 0.0f;
      if (onePair && pair.Touching) break;
      continue;
    }
    if (distance <= kTouchDistance) pair.Touching = true;
    // Contact points matter only to an entry; a pair already touching needs none.
    if (pair.WasTouching) {
      if (onePair && pair.Touching) break;
      continue;
    }
    const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    pair.Contacts.push_back({FromBt(middle), FromBt(normal)});
  }
}

struct Event {
  enum class Kind { Exit, Enter, Stay, Collision, CollisionStay } Type;
  PairState Pair;
  const FoundPair* Found = nullptr;
  std::size_t Touching = 0;  // a collision stay's entry in WorldImpl::Touching
};

// This step's hooks, in delivery order, from its pairs and the last step's; the step's pairs
// become the last step's.
std::vector<Event> PlanEvents(const std::vector<FoundPair>& found, WorldImpl& world) {
  std::vector<Event> events;
  PairTable triggers;
  PairTable touching;
  std::vector<std::size_t> entries(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const FoundPair& pair = found[i];
    if (pair.Trigger && pair.Touching) triggers.push_back({pair.Key, {pair.A, pair.B}});
    if (!pair.Trigger && (pair.Touching || pair.WasTouching)) {
      PairState state = pair.Last;
      state.A = pair.A;
      state.B = pair.B;
      entries[i] = touching.size();
      touching.push_back({pair.Key, state});
    }
  }
  for (const auto& [key, pair] : world.Triggers) {
    if (!Contains(triggers, key)) events.push_back({Event::Kind::Exit, pair, nullptr});
  }
  for (const auto& [key, pair] : triggers) {
    if (!Contains(world.Triggers, key)) events.push_back({Event::Kind::Enter, pair, nullptr});
  }
  for (const auto& [key, pair] : triggers) events.push_back({Event::Kind::Stay, pair, nullptr});
  for (const FoundPair& pair : found) {
    if (!pair.Trigger && pair.Touching && !pair.WasTouching) {
      events.push_back({Event::Kind::Collision, {pair.A, pair.B}, &pair});
    }
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    const FoundPair& pair = found[i];
    if (!pair.Trigger && pair.Touching && pair.WasTouching) {
      events.push_back({Event::Kind::CollisionStay, {pair.A, pair.B}, nullptr, entries[i]});
    }
  }
  world.Triggers = std::move(triggers);
  world.Touching = std::move(touching);
  return events;
}

// A solid pair's entry: each side gets the other, the contact points and the relative velocity.
void DeliverEntry(ColliderRecord& a, ColliderRecord& b, const FoundPair& found) {
  Collision toA = Against(b);
  Collision toB = Against(a);
  btVector3 relative(0, 0, 0);
  for (const ContactPoint& p : found.Contacts) {
    toA.Contacts.push_back(p);
    toB.Contacts.push_back({p.Point, -p.Normal});
    relative += VelocityAt(a, ToBt(p.Point)) - VelocityAt(b, ToBt(p.Point));
  }
  if (!found.Contacts.empty()) relative /= static_cast<float>(found.Contacts.size());
  toA.RelativeVelocity = FromBt(relative);
  toB.RelativeVelocity = -toA.RelativeVelocity;
  DeliverSide(a, b, Hook::Once, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(toA); });
  DeliverSide(b, a, Hook::Once, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(toB); });
}

void Deliver(const Event& e, const World& world) {
  ColliderRecord& a = *e.Pair.A;
  ColliderRecord& b = *e.Pair.B;
  if (Gone(a) || Gone(b)) return;
  switch (e.Type) {
    case Event::Kind::Exit:
      DeliverSide(a, b, Hook::Once, "OnTriggerExit",
                  [&](Component& c) { c.OnTriggerExit(*b.Owner); });
      DeliverSide(b, a, Hook::Once, "OnTriggerExit",
                  [&](Component& c) { c.OnTriggerExit(*a.Owner); });
      break;
    case Event::Kind::Enter:
      DeliverSide(a, b, Hook::Once, "OnTriggerEnter",
                  [&](Component& c) { c.OnTriggerEnter(*b.Owner); });
      DeliverSide(b, a, Hook::Once, "OnTriggerEnter",
                  [&](Component& c) { c.OnTriggerEnter(*a.Owner); });
      break;
    case Event::Kind::Stay:
      if (Listens(a, Hook::TriggerStay, world)) {
        DeliverSide(a, b, Hook::TriggerStay, "OnTriggerStay",
                    [&](Component& c) { c.OnTriggerStay(*b.Owner); });
        if (Gone(a) || Gone(b)) break;
      }
      if (Listens(b, Hook::TriggerStay, world)) {
        DeliverSide(b, a, Hook::TriggerStay, "OnTriggerStay",
                    [&](Component& c) { c.OnTriggerStay(*a.Owner); });
      }
      break;
    case Event::Kind::Collision:
      DeliverEntry(a, b, *e.Found);
      break;
    case Event::Kind::CollisionStay:
      break;  // DeliverStay
  }
}

// A collision stay. A pair that neither side takes them for is marked so in its entry, and
// passed over without a look at either record until a component is made or a collider changes
// body (the same that ends the quiet of one side, see Listens).
void DeliverStay(const Event& e, WorldImpl& impl, std::uint64_t edits) {
  const World& world = impl.TheWorld;
  // The entry stands where PlanEvents put it unless a hook has removed a collider since.
  PairState* entry = impl.PairEdits == edits ? &impl.Touching[e.Touching].second : nullptr;
  if (entry != nullptr && entry->QuietAt == world.Changes() &&
      entry->QuietOwners == impl.OwnersChanged)
    return;
  ColliderRecord& a = *e.Pair.A;
  ColliderRecord& b = *e.Pair.B;
  if (Gone(a) || Gone(b)) return;
  const bool toA = Listens(a, Hook::CollisionStay, world);
  if (toA) {
    const Collision collision = Against(b);
    DeliverSide(a, b, Hook::CollisionStay, "OnCollisionStay",
                [&](Component& c) { c.OnCollisionStay(collision); });
    if (Gone(a) || Gone(b)) return;
  }
  const bool toB = Listens(b, Hook::CollisionStay, world);
  if (toB) {
    const Collision collision = Against(a);
    DeliverSide(b, a, Hook::CollisionStay, "OnCollisionStay",
                [&](Component& c) { c.OnCollisionStay(collision); });
  }
  // No hook ran, so the entry still stands.
  if (!toA && !toB && entry != nullptr) {
    entry->QuietAt = world.Changes();
    entry->QuietOwners = impl.OwnersChanged;
  }
}

}  // namespace

void WorldImpl::CollectAndDeliver() {
  std::vector<FoundPair> found;
  const int manifolds = Dispatcher->getNumManifolds();
  found.reserve(static_cast<std::size_t>(manifolds));
  for (int m = 0; m < manifolds; ++m) {
    // Bullet's objects carry what most manifolds need (see GatherSettled): asked for ahead.
    if (m + 2 < manifolds) {
      const btPersistentManifold* next = Dispatcher->getManifoldByIndexInternal(m + 2);
      Prefetch(reinterpret_cast<const char*>(next->getBody0()) + 280);
      Prefetch(reinterpret_cast<const char*>(next->getBody1()) + 280);
    }
    GatherManifold(Dispatcher->getManifoldByIndexInternal(m), *this, found);
  }
  MergeByKey(found);
  const std::vector<Event> events = PlanEvents(found, *this);
  Delivering = true;
  const std::uint64_t edits = PairEdits;
  for (const Event& e : events) {
    if (e.Type == Event::Kind::CollisionStay) {
      DeliverStay(e, *this, edits);
    } else {
      Deliver(e, TheWorld);
    }
  }
  Delivering = false;
}

}  // namespace klonkeroo::physics
