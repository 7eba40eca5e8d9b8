#include "autoplay/KnifeThrowing.h"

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
    for (const GameObject* object : world->Objects()) {
      if (!object->ActiveInHierarchy()) continue;
      if (object->GetComponent<DestroyableChest>() != nullptr) {
        consider(object->GetTransform().Position() + Vector3{0.0f, kChestLid, 0.0f});
      }
      // A beach ball on the track holds the ride too, until a throw knocks it loose: it still
      // waits while its body is kinematic.
      const Rigidbody* body = object->GetComponent<Rigidbody>();
      if (object->GetComponent<PhysicalThrowable>() != nullptr && body != nullptr &&
          body->IsKinematic) {
        consider(object->GetTransform().Position());
      }
    }
  }
  return best;
}

}  // namespace klonkeroo
