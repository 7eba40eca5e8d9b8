// A blow on an enemy: whether it counts, what the kind's shield or lives take of it, and death,
// which turns the character into a ragdoll, darkened, and tells the level.

#include <string>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHealthbarUI.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FlyingSettings.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Services.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HapticsService.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "services/SoundManager.h"

namespace klonkeroo {

namespace {

// A bat whose hands have (nearly) arrived at their aim is at rest and strikes nothing.
constexpr float kRestingBat = 0.003f;
constexpr float kPieceSpeed = 20.0f;
constexpr float kEffectLifetime = 3.0f;
constexpr std::int32_t kShieldBarTotal = 3;
constexpr std::int32_t kGiantLives = 5;
// One pass of the bat through an enemy is one blow, however many of its hit zones it touches on
// the way: bat blows this soon after a taken one belong to the same swing (as the ragdoll's push).
constexpr float kOneSwing = 0.25f;
// Every blow the bat lands holds the world still for a moment of real time, so the hit is felt.
constexpr float kHitStop = 0.07f;
constexpr float kHitStopRate = 0.05f;

std::string Describe(const Vector3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

bool Enemy::CheckDeathCollider(Vector3 pos, bool autoCheck, bool isDeathByTrigger) {
  if (!IsAlive) return false;
  if (!autoCheck) {
    Player* player = Player::Instance.Get();
    if (player == nullptr || player->GetBatDirection().SqrMagnitude() <= kRestingBat) return false;
    if (Time::GameTime() - _lastBatBlowTime < kOneSwing) return false;
    _lastBatBlowTime = Time::GameTime();
    Time::Hold(kHitStop, kHitStopRate);
  }
  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->Sound) {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayHitEnemy();
  }
  FlashBody();
  switch (KindOf(State).OnBlow) {
    case BlowRule::Shield:
      ResetBodyCollider();
      if (isDeathByTrigger) {
        _shieldHealth = 0;
        Kill(pos);
      } else if (_shieldHealth < 1) {
        Kill(pos);
      } else {
        BreakPieces(_bodyArmorWholeModel.Get(), _bodyArmorParts, pos);
        BreakPieces(_helmetWholeModel.Get(), _helmetParts, pos);
        if (EnemyHealthbarUI* bar = _healthbar.Get()) bar->UpdateHealthbar(1, kShieldBarTotal);
        _shieldHealth = 0;
      }
      break;
    case BlowRule::Armour: {
      const std::int32_t before = _shieldHealth;
      if (_shieldHealth == 1) {
        BreakPieces(_helmetWholeModel.Get(), _helmetParts, pos);
      } else if (_shieldHealth == 2) {
        BreakPieces(_bodyArmorWholeModel.Get(), _bodyArmorParts, pos);
      } else {
        Kill(pos);
      }
      if (EnemyHealthbarUI* bar = _healthbar.Get()) bar->UpdateHealthbar(before, kShieldBarTotal);
      _shieldHealth -= 1;
      break;
    }
    case BlowRule::GiantLives:
      _giantLifeCount -= 1;
      if (GameUI* ui = GameUI::Instance.Get())
        ui->UpdateBossHealthPanel(_giantLifeCount, kGiantLives);
      if (_giantLifeCount == 1) BreakPieces(_helmetWholeModel.Get(), _helmetParts, pos);
      if (_giantLifeCount == 2) BreakPieces(_bodyArmorWholeModel.Get(), _bodyArmorParts, pos);
      if (_giantLifeCount == 0) {
        Death(pos);
        GetGameObject().SetTag("Untagged");
        if (GameUI* ui = GameUI::Instance.Get()) ui->HideBossHealthPanel();
      }
      break;
    case BlowRule::Single:
      ResetBodyCollider();
      Death(pos);
      GetGameObject().SetTag("Untagged");
      break;
  }
  // A kill by the player's own swing lingers a moment, the camera on the body as it goes.
  if (!autoCheck && !IsAlive) {
    if (Player* player = Player::Instance.Get()) player->SlowMotionOnKill(BodyCentre());
  }
  // Every taken blow on a body marked to fly sends it, also one that only broke a piece.
  if (IsFlyingSomewhere) {
    if (Player* player = Player::Instance.Get()) player->TryToEnableSlowMotion();
    if (FlyingSettings* flight = _flyingController.Get()) flight->InititializeFlying(pos);
  }
  return true;
}

Transform* Enemy::BodyCentre() const {
  for (const Ref<Rigidbody>& ref : _ragdollRb) {
    Rigidbody* bone = ref.Get();
    if (bone != nullptr && bone->IsActiveAndEnabled() && bone->GetGameObject().Name() == "Pelvis") {
      return &bone->GetTransform();
    }
  }
  return nullptr;
}

void Enemy::Kill(Vector3 pos) {
  Death(pos);
  GetGameObject().SetTag("Untagged");
  if (EnemyHealthbarUI* bar = _healthbar.Get()) bar->HideHealthbar();
}

void Enemy::BreakPieces(GameObject* wholeModel, const std::vector<Ref<Rigidbody>>& pieces,
                        Vector3 from) {
  if (wholeModel != nullptr) wholeModel->SetActive(false);
  if (pieces.empty() || !pieces.front()) return;
  if (Transform* holder = pieces.front()->GetTransform().Parent())
    holder->GetGameObject().SetActive(true);
  for (const Ref<Rigidbody>& ref : pieces) {
    Rigidbody* piece = ref.Get();
    if (piece == nullptr) continue;
    piece->Velocity = (piece->GetTransform().Position() - from).Normalized() * kPieceSpeed;
    piece->GetTransform().SetParent(nullptr, true);
  }
}

void Enemy::Drop(GameObject* held) {
  if (held == nullptr) return;
  held->GetTransform().SetParent(nullptr, true);
  if (Collider* collider = held->GetComponent<Collider>()) collider->IsTrigger = false;
  if (Rigidbody* body = held->GetComponent<Rigidbody>()) {
    body->IsKinematic = false;
    body->UseGravity = true;
  }
}

void Enemy::Death(Vector3 batPoint) {
  if (!IsAlive) return;
  switch (KindOf(State).AtDeath) {
    case DeathDrop::Launcher:
      Drop(_rocketLauncherObject.Get());
      break;
    case DeathDrop::Bat:
      Drop(_batObject.Get());
      break;
    case DeathDrop::HideBomb:
      if (GameObject* bomb = _bulletObject.Get()) {
        bomb->SetActive(false);
        bomb->SetTag("Untagged");
      }
      break;
    case DeathDrop::DisarmHeld:
      if (GameObject* held = _bulletObject.Get()) held->SetTag("Untagged");
      break;
    case DeathDrop::Nothing:
      break;
  }
  // Whatever projectile is still in hand (a rocket in a dropped launcher, a bomb in a fallen
  // hand) no longer defeats a player who rides past it.
  if (GameObject* held = _bulletObject.Get();
      held != nullptr && held->GetTransform().Parent() != nullptr) {
    held->SetTag("Untagged");
  }
  if (Collider* body = _bodySolidCollider.Get()) body->SetEnabled(false);
  EnableRagdoll();
  IsAlive = false;
  _isGoToPlayer = false;
  if (Animator* animator = _animator.Get()) animator->SetEnabled(false);
  if (Rigidbody* life = _lifeRb.Get()) {
    life->IsKinematic = true;
    life->Velocity = Vector3{0, 0, 0};
  }
  // Struck by anything (a flown body, a blast), the figure flashes and then stays darkened.
  FlashBody();
  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->Vibrate) Services::Haptics().Tick();
  if (controller != nullptr && controller->RageMode) {
    if (_fxRageHit) Pool::Spawn(_fxRageHit, batPoint, Quaternion::Identity(), kEffectLifetime);
  } else {
    if (_fxHit) Pool::Spawn(_fxHit, batPoint, Quaternion::Identity(), kEffectLifetime);
    Debug::Log("Spawn fx hit in bat point " + Describe(batPoint));
  }
  if (Player* player = Player::Instance.Get()) player->ShakeCamera();
  if (controller != nullptr) controller->EnemyDeathEvent(GetGameObject());
}

}  // namespace klonkeroo
