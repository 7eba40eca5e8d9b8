/*
 * Knocks an object away when a bat or knife strikes it. The first strike arrives as a trigger
 * contact and turns the object into a solid, falling body; later strikes arrive as collisions and
 * just give it a new push with less lift. Both paths set the velocity through FlyAwayFrom.
 */
#include "player/PhysicalThrowable.h"

#include "core/GameController.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Player.h"
#include "services/SoundManager.h"

namespace klonkeroo {

namespace {

// Knocked sideways five times as hard as along the track, so it clears the player's way.
constexpr float kSideways = 5.0f;
constexpr float kFirstLift = 18.0f;
constexpr float kLaterLift = 10.0f;

bool IsWeapon(const GameObject& object) {
  return object.CompareTag("Bat") || object.CompareTag("Knife");
}

}  // namespace

void PhysicalThrowable::OnTriggerEnter(Collider& other) {
  if (!IsWeapon(other.GetGameObject())) return;
  if (Collider* solid = _solidCollider.Get()) solid->IsTrigger = false;
  if (Rigidbody* body = _solidRb.Get()) {
    body->IsKinematic = false;
    body->UseGravity = true;
  }
  if (GameObject* guide = _guide.Get()) guide->SetActive(false);
  FlyAwayFrom(other.GetGameObject(), kFirstLift);
  SphereCollider* sphere = _slowDownSphere.Get();
  // The sphere is switched off as it is counted, so another trigger contact cannot lower the
  // player's counter twice for the same sphere.
  if (sphere != nullptr && sphere->GetGameObject().ActiveInHierarchy()) {
    sphere->GetGameObject().SetActive(false);
    if (Player* player = Player::Instance.Get()) player->DecreaseSlowDownCounter();
  }
  GameController* controller = GameController::Instance.Get();
  SoundManager* sounds = SoundManager::Instance.Get();
  if (controller != nullptr && controller->Sound && sounds != nullptr) sounds->PlayBallHit();
}

void PhysicalThrowable::OnCollisionEnter(const Collision& collision) {
  if (collision.OtherObject == nullptr || !IsWeapon(*collision.OtherObject)) return;
  FlyAwayFrom(*collision.OtherObject, kLaterLift);
}

void PhysicalThrowable::FlyAwayFrom(const GameObject& striker, float lift) {
  Rigidbody* body = _solidRb.Get();
  if (body == nullptr) return;
  const Vector3 own = GetTransform().Position();
  const Vector3 other = striker.GetTransform().Position();
  // With the object at (1, 0, 12), the striker at (0.5, 0, 10) and a lift of 18, the velocity is
  // (2.5, 18, 2); heights play no part, and an equal x gives no sideways push.
  const Vector3 velocity{(own.x - other.x) * kSideways, lift, own.z - other.z};
  body->Velocity = velocity;
  body->AngularVelocity = velocity * -1.0f;
}

}  // namespace klonkeroo
