// Rays against the world as the game left it: the game's side is synchronised first, so a
// collider enabled or moved this frame is already where the ray looks.

#include <limits>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo::physics {
namespace {

// Collects the closest accepted hit while Bullet walks the objects along a ray.
// m_closestHitFraction starts at 1, the ray's far end, and shrinks with each accepted hit; a
// refused hit leaves it alone, so what lies behind is still found.
class NearestHit final : public btCollisionWorld::RayResultCallback {
 public:
  NearestHit(const btVector3& from, const btVector3& to, int layerMask, bool triggers)
      : _from(from),
        _to(to),
        _layerMask(static_cast<std::uint32_t>(layerMask)),
        _triggers(triggers) {}

  // Replaces Bullet's own group and mask test. The layer waits for addSingleResult, since one
  // body's object can stand for several colliders, each with its own layer.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* p = static_cast<const Participant*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    return p != nullptr && (_triggers || !p->Trigger);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    const auto* p = static_cast<const Participant*>(result.m_collisionObject->getUserPointer());
    // For a compound shape, Bullet passes the index of the child that was hit in m_triangleIndex.
    const int child =
        result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* c = nullptr;
    // A null Collider marks a body's own object, so Body is set in the branches below. Solids
    // keeps compound child order, so child 2 is Solids[2]; a single solid needs no index.
    if (p->Collider != nullptr) {
      c = p->Collider;
    } else if (p->Body->Solids.size() == 1) {
      c = p->Body->Solids[0];
    } else if (child >= 0 && static_cast<std::size_t>(child) < p->Body->Solids.size()) {
      c = p->Body->Solids[child];
    }
    // With mask 8 a collider on layer 3 passes (8 >> 3 is 1) and one on layer 2 does not (8 >> 2
    // is 2, whose lowest bit is 0).
    if (c == nullptr || c->Removed || (_layerMask >> (c->Key.Layer & 31) & 1u) == 0) {
      return m_closestHitFraction;
    }
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    Hit = c;
    // A local normal is only turned by the object's basis: it is a direction, so the object's
    // position must not enter.
    Normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  ColliderRecord* Hit = nullptr;
  // Left unset until the first accepted hit, so read it only when Hit is not null.
  btVector3 Normal;

 private:
  btVector3 _from, _to;
  std::uint32_t _layerMask;
  bool _triggers;
};

// The nearest static solid (a collider without a body) not under `ignore`.
class GroundHit final : public btCollisionWorld::RayResultCallback {
 public:
  explicit GroundHit(const Transform* ignore) : _ignore(ignore) {}

  // Lets through only solid colliders without a body, which is why addSingleResult may use the
  // participant's Collider unchecked.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* p = static_cast<const Participant*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    return p != nullptr && !p->Trigger && p->Body == nullptr && p->Collider != nullptr;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    const auto* p = static_cast<const Participant*>(result.m_collisionObject->getUserPointer());
    ColliderRecord* c = p->Collider;
    if (c->Removed || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const Collider* owner = c->Alive.Get();
    if (owner == nullptr) return m_closestHitFraction;
    // Skips the ignored object and everything below it in the hierarchy, leaving the fraction as
    // it was so that the ground beneath them can still be hit.
    if (_ignore != nullptr) {
      const Transform& t = owner->GetGameObject().GetTransform();
      if (&t == _ignore || t.IsChildOf(*_ignore)) return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    Hit = c;
    Normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  ColliderRecord* Hit = nullptr;
  btVector3 Normal;

 private:
  const Transform* _ignore;
};

}  // namespace

std::optional<RaycastHit> WorldImpl::GroundBelow(const Vector3& origin, float maxDistance,
                                                 const Transform* ignore) {
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return std::nullopt;
  // An infinite distance times a zero component of the direction would be NaN, so the ray's length
  // is bounded before its end is computed.
  maxDistance = std::min(maxDistance, 1e6f);
  // No Sync and no AABB update: the world stays exactly as the last step left it, so asking
  // (from drawing, say) cannot change what the next step does. Static scenery does not move.
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + Vector3::Down() * maxDistance);
  GroundHit callback(ignore);
  Dynamics->rayTest(from, to, callback);
  if (callback.Hit == nullptr) return std::nullopt;
  RaycastHit hit;
  hit.HitCollider = callback.Hit->Owner;
  // The fraction is a share of the bounded length: 0.25 of a ray 8 long gives a distance of 2.
  hit.Distance = callback.m_closestHitFraction * maxDistance;
  hit.Point = origin + Vector3::Down() * hit.Distance;
  hit.Normal = FromBt(callback.Normal.normalized());
  return hit;
}

std::optional<RaycastHit> WorldImpl::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                             QueryTriggers triggers) {
  const Vector3 direction = ray.Direction.Normalized();
  // The length of the given direction does not matter, as distances are measured along the
  // normalized one, but a zero direction has no ray to cast.
  if (direction.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
  maxDistance = std::min(maxDistance, 1e6f);
  // Sync may move or rebuild Bullet objects, and the broadphase picks a ray's candidates by their
  // bounding boxes. The boxes are therefore updated after it and before rayTest, or a moved
  // collider could be missed.
  Sync();
  Dynamics->updateAabbs();
  const btVector3 from = ToBt(ray.Origin);
  const btVector3 to = ToBt(ray.Origin + direction * maxDistance);
  NearestHit callback(from, to, layerMask, triggers == QueryTriggers::Collide);
  Dynamics->rayTest(from, to, callback);
  if (callback.Hit == nullptr) return std::nullopt;
  RaycastHit hit;
  hit.HitCollider = callback.Hit->Owner;
  hit.Distance = callback.m_closestHitFraction * maxDistance;
  hit.Point = ray.Origin + direction * hit.Distance;
  hit.Normal = FromBt(callback.Normal.normalized());
  return hit;
}

}  // namespace klonkeroo::physics
