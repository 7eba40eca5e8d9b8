// What happens to the player: defeat, with the rig and the bat falling; revive, with five
// seconds of safety; and rage mode, in which a hit gives the current enemy a blow instead.

#include <algorithm>
#include <cstdint>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Services.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HapticsService.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kSafeAfterRevive = 5.0f;
// A defeat up close backs the camera off the enemy's head to this distance (metres), a little
// higher, so the last view of the level is the enemy, not the inside of its face.
constexpr float kLossClearance = 2.2f;
constexpr float kLossRise = 0.3f;
constexpr float kLossBackTime = 0.3f;

}  // namespace

void Player::DefeatPlayer() {
  GameController* controller = GameController::Instance.Get();
  const bool rage = controller != nullptr && controller->RageMode;
  // A player already down is not defeated again (a bat enemy's late swing would otherwise end
  // the level a second time).
  if (_isAlive && Time::GameTime() - _lastReviveTime > kSafeAfterRevive && !rage) {
    _isAlive = false;
    if (PathFollower* follower = _follower.Get()) {
      follower->Follow = false;
      follower->Speed = 0.0f;
    }
    StopLooking();
    BackAwayFromNearestHead();
    if (Rigidbody* body = _playRb.Get()) {
      body->IsKinematic = false;
      body->UseGravity = true;
    }
    if (BoxCollider* box = _playCollider.Get()) box->IsTrigger = false;
    GameUI* ui = GameUI::Instance.Get();
    if (Weapon == WeaponMode::Bat) {
      if (Collider* bat = _batCollider.Get()) bat->GetGameObject().SetTag("Untagged");
      if (Rigidbody* bat = _batRb.Get()) {
        bat->IsKinematic = false;
        bat->UseGravity = true;
        bat->GetTransform().SetParent(nullptr, true);
      }
      DropSwingReach();
      StartRoutine(LerpFunctions::RotateLocalEuler(_rotatePoint, Vector3{0, 0, 0}, 0.5f));
      StartRoutine(LerpFunctions::LocalSmoothMovement(_rotatePoint, Vector3{0, 0, 8}, 0.5f));
      if (ui != nullptr) ui->FinishHolding();
    }
    if (ui != nullptr) ui->ChangeControlStatus(false, 0.0f);
    if (controller != nullptr) {
      controller->GameOver();
      if (controller->Vibrate) Services::Haptics().Failure();
    }
  }
  if (rage) controller->AutoKillInRageMode();
}

void Player::DefeatPlayerBy(Enemy& enemy) {
  // The rage blow falls on the current enemy, which in an arena need not be the one that
  // reached the player; that one, left standing inside the player, would never touch it again
  // and the level could not be won.
  GameController* controller = GameController::Instance.Get();
  const bool current = controller != nullptr && &enemy == controller->CurrentEnemy();
  DefeatPlayer();
  if (controller != nullptr && !current) controller->RageBlowOn(enemy);
}

void Player::BackAwayFromNearestHead() {
  VirtualCamera* camera = _playCamera.Get();
  GameController* controller = GameController::Instance.Get();
  if (camera == nullptr || controller == nullptr) return;
  Transform& eye = camera->GetTransform();
  const Vector3 at = eye.Position();
  const Transform* nearest = nullptr;
  float nearestDistance = kLossClearance;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(EnemyCount()); ++i) {
    const Transform* head = ShotPointOfEnemy(i);
    if (head == nullptr || !head->GetGameObject().ActiveInHierarchy()) continue;
    const float distance = (head->Position() - at).Magnitude();
    if (distance < nearestDistance) {
      nearest = head;
      nearestDistance = distance;
    }
  }
  if (nearest == nullptr) return;
  Vector3 away = at - nearest->Position();
  away.y = 0.0f;
  // Straight under or over the head: back off the way the camera looks from.
  if (away.SqrMagnitude() < 1e-6f) {
    away = eye.Forward() * -1.0f;
    away.y = 0.0f;
  }
  if (away.SqrMagnitude() < 1e-6f) return;
  const Vector3 head = nearest->Position();
  Vector3 to = head + away.Normalized() * kLossClearance;
  to.y = std::max(at.y, head.y) + kLossRise;
  const Transform* parent = eye.Parent();
  StartRoutine(LerpFunctions::LocalSmoothMovement(
      &eye, parent != nullptr ? parent->InverseTransformPoint(to) : to, kLossBackTime));
}

void Player::RevivePlayer() {
  StopLooking();
  if (VirtualCamera* camera = _playCamera.Get()) camera->GetTransform().SetLocalPosition(_eyeHome);
  _isSlowDownSpeed = false;
  KeepOnlyLiveEnemiesSlowingDown();
  _speedKoef = 1.0f;
  if (PathFollower* follower = _follower.Get()) {
    follower->Follow = true;
    follower->Speed = _followSpeed;
  }
  if (Rigidbody* body = _playRb.Get()) {
    body->IsKinematic = true;
    body->UseGravity = false;
  }
  if (BoxCollider* box = _playCollider.Get()) box->IsTrigger = true;
  if (Weapon == WeaponMode::Bat) {
    if (Collider* bat = _batCollider.Get()) bat->GetGameObject().SetTag("Bat");
    if (Rigidbody* bat = _batRb.Get()) {
      bat->IsKinematic = true;
      bat->UseGravity = false;
      Transform& batTransform = bat->GetTransform();
      batTransform.SetParent(_defaultBatParent.Get(), false);
      batTransform.SetLocalPosition(_defaultBatPos);
      batTransform.SetLocalEulerAngles(_defaultBatRot);
    }
  }
  _isAlive = true;
  _lastReviveTime = Time::GameTime();
  if (GameUI* ui = GameUI::Instance.Get()) ui->ChangeControlStatus(true, 0.0f);
}

void Player::KeepOnlyLiveEnemiesSlowingDown() {
  // Enemies already in front of the sensor when the player fell are still there: their brakes
  // stay on, or the ride would go through them at full speed (the sensor never meets them again)
  // and leave them behind alive, a level that could no longer be won. Every other cause ends.
  std::erase_if(_slowDownEnemies, [](const Ref<GameObject>& held) {
    const GameObject* object = held.Get();
    const Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
    return enemy == nullptr || !enemy->IsAlive;
  });
  _currentSlowDownObjectCount = static_cast<std::int32_t>(_slowDownEnemies.size());
  _isSlowDownSpeed = _currentSlowDownObjectCount > 0;
}

}  // namespace klonkeroo
