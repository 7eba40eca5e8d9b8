#include "autoplay/BarrelSwipe.h"

#include <array>
#include <cmath>
#include <numbers>

#include "enemies/Enemy.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "props/Explosive.h"

namespace klonkeroo {

namespace {

// What stands this far from the barrel, across the ground, is what it could be sent at.
constexpr float kLookAround = 10.0f;
// Within this many degrees either side of straight on (as the eye looks) a target lies ahead.
constexpr float kAhead = 35.0f;

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

BarrelWay WayTo(const Transform& eye, const Vector3& barrel, const Vector3& target) {
  const Vector3 off = Flat(target - barrel);
  const float bearing =
      std::atan2(Vector3::Dot(off, Flat(eye.Right())), Vector3::Dot(off, Flat(eye.Forward()))) *
      180.0f / std::numbers::pi_v<float>;
  if (std::fabs(bearing) < kAhead) return BarrelWay::Forward;
  return bearing < 0.0f ? BarrelWay::Left : BarrelWay::Right;
}

std::optional<BarrelShot> BarrelToSend(const Transform& eye, float reach, float widestBearing) {
  const World* world = World::Current();
  const Vector3 forward = Flat(eye.Forward());
  if (world == nullptr || forward.SqrMagnitude() < 1e-6f) return std::nullopt;
  const float widest = std::cos(widestBearing * std::numbers::pi_v<float> / 180.0f);
  const auto standing = [](const GameObject* object) -> const Explosive* {
    if (object == nullptr || !object->ActiveInHierarchy()) return nullptr;
    const Explosive* barrel = object->GetComponent<Explosive>();
    return barrel != nullptr && barrel->IsAlive() && !barrel->IsFlying() ? barrel : nullptr;
  };
  const std::vector<GameObject*> barrels = world->FindObjectsWithTag("Explosive");
  const Explosive* nearest = nullptr;
  float nearestDistance = reach;
  for (const GameObject* object : barrels) {
    const Explosive* barrel = standing(object);
    if (barrel == nullptr || !barrel->IsMultiTargeted() ||
        barrel->BehaviourType != ExplosiveType::FlyAndBoom) {
      continue;
    }
    const Vector3 away = Flat(object->GetTransform().Position() - eye.Position());
    const float distance = away.Magnitude();
    if (distance >= nearestDistance || distance < 1e-3f) continue;
    if (Vector3::Dot(away * (1.0f / distance), forward.Normalized()) < widest) continue;
    nearest = barrel;
    nearestDistance = distance;
  }
  if (nearest == nullptr) return std::nullopt;

  const Vector3 at = nearest->GetTransform().Position();
  std::array<int, 3> count{};
  const auto consider = [&](const Vector3& target) {
    if (Flat(target - at).Magnitude() > kLookAround) return;
    if (Vector3::Dot(Flat(target - eye.Position()), forward) <= 0.0f) return;
    count[static_cast<int>(WayTo(eye, at, target))] += 1;
  };
  // Every figure in sight counts, whether or not the ride waits for it.
  for (const GameObject* object : world->Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    const Enemy* enemy = object->GetComponent<Enemy>();
    if (enemy != nullptr && enemy->IsAlive) consider(enemy->GetTransform().Position());
  }
  for (const GameObject* object : barrels) {
    const Explosive* other = standing(object);
    if (other != nullptr && other != nearest) consider(object->GetTransform().Position());
  }
  // Most targets win; a tie goes to the side before ahead, the right before the left.
  BarrelWay way = BarrelWay::Right;
  for (const BarrelWay w : {BarrelWay::Left, BarrelWay::Forward}) {
    if (count[static_cast<int>(w)] > count[static_cast<int>(way)]) way = w;
  }
  return BarrelShot{&nearest->GetTransform(), way};
}

}  // namespace klonkeroo
