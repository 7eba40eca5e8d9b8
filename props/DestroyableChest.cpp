/*
 * A knife's trigger contact or a direct call to OpenChest leads to one opening, guarded by
 * _isOpen. Opening adds one to the controller's OpenChestMoney, however many coins fly, and starts
 * the routines for lid and coins. A tap only marks the lid as the aim of a throw.
 */
#include "props/DestroyableChest.h"

#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "player/Knife.h"
#include "player/Player.h"
#include "props/PropActions.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

const Vector3 kLidOpen{-120.0f, 0.0f, 0.0f};
constexpr float kLidTime = 0.3f;
constexpr float kCoinFlight = 0.8f;
// Coins outlive their 0.8 flight by 0.2, so they arrive before they are switched off.
constexpr float kCoinLifetime = 1.0f;

}  // namespace

void DestroyableChest::OnTriggerEnter(Collider& other) {
  // The bat does not open chests: they are a thrown weapon's targets.
  if (!other.GetGameObject().CompareTag("Knife")) return;
  // The knife drops even at an open chest, because the open check comes later, in OpenChest.
  if (Knife* knife = other.GetGameObject().GetComponent<Knife>()) knife->FallDown();
  OpenChest();
}

void DestroyableChest::OpenChest() {
  if (_isOpen) return;
  _isOpen = true;
  if (GameController* controller = GameController::Instance.Get()) controller->OpenChestMoney += 1;
  StartRoutine(LerpFunctions::RotateLocalEuler(_chestDoor, kLidOpen, kLidTime));
  Player* player = Player::Instance.Get();
  for (const Ref<Transform>& coin : _chestMoney) {
    if (!coin) continue;
    if (player != nullptr)
      StartRoutine(LerpFunctions::SmoothMovementUpdated(coin, player->MoneyFlyPoint, kCoinFlight));
    StartRoutine(LerpFunctions::Deactivate(&coin->GetGameObject(), kCoinLifetime));
  }
  if (SoundManager* sounds = props::Sounds()) sounds->PlayMoneyChest();
  // Without a sphere the slow-down counter is left alone.
  if (GameObject* sphere = _slowDownSphere.Get()) {
    props::EndSlowDown();
    sphere->SetActive(false);
  }
}

void DestroyableChest::OnTap() {
  if (Transform* lid = _chestDoor.Get()) props::AimThrowAt(*lid, "Посылаем мяч в сундук");
}

}  // namespace klonkeroo
