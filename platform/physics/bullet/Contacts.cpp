// Trigger and collision hooks of one step: pairs read from Bullet's contact manifolds after the
// step, compared with the last step's, then delivered at once (order in PhysicsWorld.h).

#include <functional>

#include "platform/objects/GameObject.h"
#include "platform/objects/HookCall.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo::physics {
namespace {

// Solid colliders this close count as touching, as with a contact offset.
constexpr float kTouchDistance = 0.005f;

struct FoundPair {
  ColliderRecord* A = nullptr;
  ColliderRecord* B = nullptr;
  bool Trigger = false;
  bool Touching = false;
  bool WasTouching = false;  // solid pairs in contact last step
  std::vector<ContactPoint> Contacts;  // normals point from B towards A
};

ColliderRecord* Resolve(const Participant* p, int childIndex) {
  if (p == nullptr) return nullptr;
  if (p->Collider != nullptr) return p->Collider;
  const auto& solids = p->Body->Solids;
  if (solids.size() == 1) return solids[0];
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size()) return solids[childIndex];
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

bool Gone(const ColliderRecord& c) { return c.Removed || !c.Alive; }

// A collision as the other side of the pair sees it, before contact points.
Collision Against(const ColliderRecord& other) {
  Collision collision;
  collision.Other = other.Owner;
  collision.OtherObject = &other.Owner->GetGameObject();
  return collision;
}

// Calls `hook` on every enabled component of the collider's object and of its body's object,
// while both colliders of the pair stay in the world.
void DeliverSide(ColliderRecord& self, ColliderRecord& other, const char* name,
                 const std::function<void(Component&)>& hook) {
  GameObject& own = self.Owner->GetGameObject();
  Ref<GameObject> objects[2] = {Ref<GameObject>(&own), nullptr};
  if (self.Body != nullptr && !self.Body->Removed) {
    GameObject& bodyObject = self.Body->Owner->GetGameObject();
    if (&bodyObject != &own) objects[1] = Ref<GameObject>(&bodyObject);
  }
  for (const Ref<GameObject>& ref : objects) {
    for (std::size_t i = 0;; ++i) {
      GameObject* object = ref.Get();
      if (object == nullptr || !object->ActiveInHierarchy() || Gone(self) || Gone(other)) break;
      if (i >= object->Components().size()) break;
      Component& c = *object->Components()[i];
      if (c.IsActiveAndEnabled()) CallHook(c, name, [&] { hook(c); });
    }
  }
}

}  // namespace

void WorldImpl::CollectAndDeliver() {
  std::map<PairKey, FoundPair> found;
  const int manifolds = Dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = Dispatcher->getManifoldByIndexInternal(m);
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
    FoundPair* last = nullptr;
    PairKey lastKey;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      ColliderRecord* c0 = Resolve(p0, point.m_index0);
      ColliderRecord* c1 = Resolve(p1, point.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0 == c1 || Gone(*c0) || Gone(*c1)) continue;
      if (!LayersMeet(c0->Key.Layer, c1->Key.Layer)) continue;
      btVector3 normal = point.m_normalWorldOnB;  // towards body 0
      if (c0->Sequence > c1->Sequence) {
        std::swap(c0, c1);
        normal = -normal;
      }
      const PairKey key{c0->Sequence, c1->Sequence};
      // The points of one manifold nearly always belong to one pair: look it up once.
      if (last == nullptr || key != lastKey) {
        auto [it, added] = found.try_emplace(key);
        last = &it->second;
        lastKey = key;
        if (added) {
          last->A = c0;
          last->B = c1;
          last->Trigger = c0->Key.Trigger || c1->Key.Trigger;
          last->WasTouching = !last->Trigger && Touching.contains(key);
        }
      }
      FoundPair& pair = *last;
      const float distance = point.getDistance();
      if (pair.Trigger) {
        pair.Touching = pair.Touching || distance <= 0.0f;
        continue;
      }
      if (distance <= kTouchDistance) pair.Touching = true;
      // Contact points matter only to an entry; a pair already touching needs none.
      if (pair.WasTouching) continue;
      const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      pair.Contacts.push_back({FromBt(middle), FromBt(normal)});
    }
  }

  struct Event {
    enum class Kind { Exit, Enter, Stay, Collision, CollisionStay } Type;
    PairState Pair;
    const FoundPair* Found = nullptr;
  };
  std::vector<Event> events;
  std::map<PairKey, PairState> triggers;
  std::map<PairKey, PairState> touching;
  for (const auto& [key, pair] : found) {
    if (pair.Trigger && pair.Touching) triggers[key] = {pair.A, pair.B};
    if (!pair.Trigger && (pair.Touching || Touching.contains(key))) touching[key] = {pair.A, pair.B};
  }
  for (const auto& [key, pair] : Triggers) {
    if (!triggers.contains(key)) events.push_back({Event::Kind::Exit, pair, nullptr});
  }
  for (const auto& [key, pair] : triggers) {
    if (!Triggers.contains(key)) events.push_back({Event::Kind::Enter, pair, nullptr});
  }
  for (const auto& [key, pair] : triggers) events.push_back({Event::Kind::Stay, pair, nullptr});
  for (const auto& [key, pair] : touching) {
    if (!found.at(key).WasTouching && found.at(key).Touching) {
      events.push_back({Event::Kind::Collision, pair, &found.at(key)});
    }
  }
  for (const auto& [key, pair] : touching) {
    if (found.at(key).WasTouching && found.at(key).Touching) {
      events.push_back({Event::Kind::CollisionStay, pair, nullptr});
    }
  }
  Triggers = std::move(triggers);
  Touching = std::move(touching);

  Delivering = true;
  for (const Event& e : events) {
    ColliderRecord& a = *e.Pair.A;
    ColliderRecord& b = *e.Pair.B;
    if (Gone(a) || Gone(b)) continue;
    switch (e.Type) {
      case Event::Kind::Exit:
        DeliverSide(a, b, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*b.Owner); });
        DeliverSide(b, a, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*a.Owner); });
        break;
      case Event::Kind::Enter:
        DeliverSide(a, b, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*b.Owner); });
        DeliverSide(b, a, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*a.Owner); });
        break;
      case Event::Kind::Stay:
        DeliverSide(a, b, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*b.Owner); });
        DeliverSide(b, a, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*a.Owner); });
        break;
      case Event::Kind::Collision: {
        Collision toA = Against(b);
        Collision toB = Against(a);
        btVector3 relative(0, 0, 0);
        for (const ContactPoint& p : e.Found->Contacts) {
          toA.Contacts.push_back(p);
          toB.Contacts.push_back({p.Point, -p.Normal});
          relative += VelocityAt(a, ToBt(p.Point)) - VelocityAt(b, ToBt(p.Point));
        }
        if (!e.Found->Contacts.empty()) relative /= static_cast<float>(e.Found->Contacts.size());
        toA.RelativeVelocity = FromBt(relative);
        toB.RelativeVelocity = -toA.RelativeVelocity;
        DeliverSide(a, b, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(toA); });
        DeliverSide(b, a, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(toB); });
        break;
      }
      case Event::Kind::CollisionStay: {
        const Collision toA = Against(b);
        const Collision toB = Against(a);
        DeliverSide(a, b, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(toA); });
        DeliverSide(b, a, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(toB); });
        break;
      }
    }
  }
  Delivering = false;
}

}  // namespace klonkeroo::physics
