/*
 * A bat or knife contact collects the key in one pass: its collider goes off, the flight and the
 * removal start, and the stored count rises without waiting for the flight to end. The flight
 * needs a player, but the count and the removal do not. A tap only marks the key as a throw's aim.
 */
#include "props/KeyObject.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "player/Player.h"
#include "props/PropActions.h"
#include "screens/GameUI.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kFlight = 0.5f;
// Longer than the flight by 0.1, so the key reaches its point before it vanishes.
constexpr float kLifetime = 0.6f;

}  // namespace

void KeyObject::Start() {
  if (GameObject* fx = _getKeyFX.Get()) fx->SetActive(true);
}

void KeyObject::OnTriggerEnter(Collider& other) {
  if (!props::TaggedBatOrKnife(other.GetGameObject())) return;
  // Every collider of the key stops at once, so the pass that collects it collects it once.
  if (Collider* own = GetComponent<Collider>()) {
    if (!own->Enabled()) return;
    own->SetEnabled(false);
  }
  if (Animator* animator = _keyAnimator.Get()) animator->SetEnabled(false);
  if (GameObject* fx = _getKeyFX.Get()) fx->SetActive(false);
  if (Player* player = Player::Instance.Get()) {
    StartRoutine(
        LerpFunctions::SmoothMovementUpdated(&GetTransform(), player->KeyFlyPoint, kFlight));
  }
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), kLifetime));
  // Raised before ShowKeyPanel, so the new count is already stored when the panel is asked for.
  Prefs::SetInt("Keys", Prefs::GetInt("Keys") + 1);
  if (GameUI* ui = GameUI::Instance.Get()) ui->ShowKeyPanel();
  if (SoundManager* sounds = props::Sounds()) sounds->PlayMoney();
}

void KeyObject::OnTap() {
  props::AimThrowAt(GetTransform(), "Посылаем мяч в ключ");
}

}  // namespace klonkeroo
