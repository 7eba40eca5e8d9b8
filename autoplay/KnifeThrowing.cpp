#include "autoplay/KnifeThrowing.h"

#include <cstdint>
#include <vector>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/input/Input.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "player/PhysicalThrowable.h"
#include "props/DestroyableChest.h"

namespace klonkeroo {

namespace {

// Where on an enemy of normal size a knife is aimed, above its feet, in metres.
constexpr float kChest = 1.1f;
// And where on a treasure chest, above its foot.
constexpr float kChestLid = 0.5f;

// An active object that may hold the ride: a treasure chest, a beach ball (its body), or both.
struct TrackTarget {
  const GameObject* Object = nullptr;
  bool Chest = false;
  const Rigidbody* Ball = nullptr;
};

// The world's chests and balls in creation order, searched for again only once objects,
// components or activation have changed: a throwing level asks every frame it has no target.
const std::vector<TrackTarget>& TrackTargets(const World& world) {
  thread_local std::uint64_t searchedAt = 0;
  thread_local std::vector<TrackTarget> targets;
  if (searchedAt == world.Changes() && searchedAt != 0) return targets;
  searchedAt = world.Changes();
  targets.clear();
  for (const GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    TrackTarget target{object, object->GetComponent<DestroyableChest>() != nullptr, nullptr};
    if (object->GetComponent<PhysicalThrowable>() != nullptr)
      target.Ball = object->GetComponent<Rigidbody>();
    if (target.Chest || target.Ball != nullptr) targets.push_back(target);
  }
  return targets;
}

}  // namespace

std::optional<Vector2> KnifeTarget(const Camera& camera, const GameController& controller,
                                   float range) {
  const Transform& eye = camera.GetTransform();
  const Vector3 forward = eye.Forward();
  std::optional<Vector2> best;
  float nearest = range;
  const auto consider = [&](const Vector3& point) {
    const Vector3 away = point - eye.Position();
    const float distance = away.Magnitude();
    if (distance >= nearest || Vector3::Dot(away, forward) <= 0.0f) return;
    const Vector3 screen = WorldToScreenPoint(camera, point);
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(Screen::Width()) ||
        screen.y > static_cast<float>(Screen::Height())) {
      return;
    }
    best = Vector2{screen.x, screen.y};
    nearest = distance;
  };
  for (const Ref<GameObject>& listed : controller.Enemies) {
    const GameObject* object = listed.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    const Enemy* enemy = object->GetComponent<Enemy>();
    if (enemy == nullptr || !enemy->IsAlive) continue;
    const Transform& body = enemy->GetTransform();
    consider(body.Position() + Vector3{0.0f, kChest * body.LocalScale().y, 0.0f});
  }
  // A chest by the path holds the ride until a knife opens it; once open the ride goes on past.
  if (const World* world = World::Current()) {
    for (const TrackTarget& target : TrackTargets(*world)) {
      if (target.Chest) {
        consider(target.Object->GetTransform().Position() + Vector3{0.0f, kChestLid, 0.0f});
      }
      // A beach ball on the track holds the ride too, until a throw knocks it loose: it still
      // waits while its body is kinematic.
      if (target.Ball != nullptr && target.Ball->IsKinematic) {
        consider(target.Object->GetTransform().Position());
      }
    }
  }
  return best;
}

}  // namespace klonkeroo
