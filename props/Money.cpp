/*
 * One bat or knife contact turns the coin's collider off, adds one to MoneyOnLevel and starts the
 * flight and the removal. The count sits on the controller; nothing is written to preferences
 * here. A tap only marks the coin as a throw's aim.
 */
#include "props/Money.h"

#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "props/PropActions.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kFlight = 0.5f;
constexpr float kLifetime = 0.6f;

}  // namespace

void Money::OnTriggerEnter(Collider& other) {
  GameObject& object = other.GetGameObject();
  if (!props::TaggedBatOrKnife(object)) return;
  if (Collider* own = GetComponent<Collider>()) {
    // A disabled collider means the coin is already taken, so a second contact adds nothing.
    if (!own->Enabled()) return;
    own->SetEnabled(false);
  }
  if (GameController* controller = GameController::Instance.Get()) controller->MoneyOnLevel += 1;
  if (Animator* animator = _coinAnimator.Get()) animator->SetEnabled(false);
  if (GameObject* fx = _getMoneyFX.Get()) {
    // Detached first, so the effect stays where the coin was struck instead of flying with it.
    fx->GetTransform().SetParent(nullptr, true);
    fx->SetActive(true);
    if (ParticleSystem* particles = fx->GetComponent<ParticleSystem>()) particles->Play();
  }
  if (Player* player = Player::Instance.Get()) {
    StartRoutine(
        LerpFunctions::SmoothMovementUpdated(&GetTransform(), player->MoneyFlyPoint, kFlight));
  }
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), kLifetime));
  if (object.CompareTag("Knife")) object.SetActive(false);
  if (SoundManager* sounds = props::Sounds()) sounds->PlayMoney();
}

void Money::OnTap() {
  props::AimThrowAt(GetTransform(), "Посылаем мяч в монету");
}

}  // namespace klonkeroo
