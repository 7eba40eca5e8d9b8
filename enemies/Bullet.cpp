/*
 * Flies a projectile at the player and, once it is struck, away again. StartFlying picks the
 * return target and sets the first flight flag; Update moves the object each frame while a flag is
 * set. A strike that counts in OnTriggerEnter swaps the flags and changes the tag, so that enemy
 * parts react to it. The flight ends by switching the object off, in a burst through
 * ShowHitAndDisable, on reaching the player, or after shrinking away when the thrower has died.
 */
#include "enemies/Bullet.h"

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "props/Glass.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kSpinAtPlayer = 540.0f;  // degrees per second
constexpr float kSpinReturning = 720.0f;
constexpr float kReturnSpeedFactor = 4.0f;
constexpr float kDodgeAngle = 30.0f;
constexpr float kPieceSpeed = 30.0f;
constexpr float kPieceLift = 20.0f;
constexpr float kPieceLifetime = 2.0f;
// As for blows on enemies: a bat whose hands have (nearly) arrived at their aim is at rest. A
// resting bat held in the line of fire would otherwise send back everything thrown at the player.
constexpr float kRestingBat = 0.003f;

// Null both when sound is off and when there is no controller, so callers need a single test.
SoundManager* Sounds() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->Sound) return nullptr;
  return SoundManager::Instance.Get();
}

void AddLocalYaw(Transform& t, float degrees) {
  const Vector3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles(Vector3{e.x, e.y + degrees, e.z});
}

}  // namespace

void Bullet::Start() {
  _hasWhatToRotate = static_cast<bool>(_whatToRotate);
}

void Bullet::Turn(float degrees) {
  const Vector3 e = GetTransform().EulerAngles();
  GetTransform().SetEulerAngles(Vector3{e.x, e.y + degrees, e.z});
}

// An empty thrower reference counts as not dead, so a projectile without a thrower keeps flying.
bool Bullet::ThrowerDied() const {
  const Enemy* thrower = _targetEnemy.Get();
  return thrower != nullptr && !thrower->IsAlive;
}

void Bullet::PlayEffect(GameObject* effect, const Vector3* at) {
  if (effect == nullptr) return;
  // The effect stays where it burst while the projectile goes on or is switched off.
  effect->GetTransform().SetParent(nullptr, true);
  // With no position given, the effect plays where it already is.
  if (at != nullptr) effect->GetTransform().SetPosition(*at);
  effect->SetActive(true);
  for (ParticleSystem* particles : effect->GetComponentsInChildren<ParticleSystem>())
    particles->Play();
}

void Bullet::StartFlying(Transform* myEnemy, bool isBall, bool isDirectly) {
  if (isBall) {
    if (Animator* spin = _rotateAnimator.Get()) spin->SetEnabled(true);
  }
  _isFlyingDirectly = isDirectly;
  Player* player = Player::Instance.Get();
  if (player != nullptr && player->MyShotPoint) GetTransform().LookAt(*player->MyShotPoint);
  switch (State) {
    case Behaviour::BackToEnemyAndBlow:
    case Behaviour::BackToEnemy:
    case Behaviour::BackToEnemyAndDodge:
      _myEnemy = myEnemy;
      _targetEnemy =
          myEnemy != nullptr ? myEnemy->GetGameObject().GetComponentInParent<Enemy>() : nullptr;
      if (State == Behaviour::BackToEnemyAndDodge) {
        // Homing must be off for a dodge, or the LookAt in Update would wipe out the sideways turn
        // given at the strike.
        _isFlyingDirectlyToEnemy = false;
        Debug::Log("Dodge mode enabled");
      }
      break;
    case Behaviour::BreakGlass:
    case Behaviour::SmashOnBat:
      if (Glass* pane = _whatINeedToBreak.Get()) _myEnemy = &pane->GetTransform();
      break;
  }
  // The default speed of 5 becomes 4.5 to 6, and the return flight, four times faster, 18 to 24.
  _moveSpeed *= Random::Range(0.9f, 1.2f);
  if (GameObject* trail = _trail.Get()) trail->SetActive(true);
  _isFlyingToPlayer = true;
}

void Bullet::Update() {
  const float dt = Time::DeltaTime();
  Transform& t = GetTransform();
  if (_isFlyingToPlayer) {
    Player* player = Player::Instance.Get();
    // A direct flight aims afresh each frame; otherwise the heading set in StartFlying is kept.
    if (_isFlyingDirectly && player != nullptr && player->MyShotPoint)
      t.LookAt(*player->MyShotPoint);
    t.SetPosition(t.Position() + t.Forward() * (dt * _moveSpeed));
    // The turn comes after the move, and the next LookAt resets it before moving again, so the
    // projectile flies side-on without leaving its path.
    if (_isFlyingDirectly) Turn(90.0f);
    if (_hasWhatToRotate && _whatToRotate) AddLocalYaw(*_whatToRotate, kSpinAtPlayer * dt);
    if (ThrowerDied()) {
      // Its thrower is gone: the projectile shrinks away instead of hurting anyone.
      _isFlyingToPlayer = false;
      // The shrinking takes 0.5 seconds and the switch-off waits 0.6, so the object goes only once
      // it is small.
      StartRoutine(LerpFunctions::LocalScale(&t, Vector3{0.1f, 0.1f, 0.1f}, 0.5f));
      StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), 0.6f));
    }
  }
  if (_isFlyingToEnemy) {
    if (_isFlyingDirectlyToEnemy && _myEnemy) t.LookAt(*_myEnemy);
    t.SetPosition(t.Position() + t.Forward() * (dt * _moveSpeed * kReturnSpeedFactor));
    if (_isFlyingDirectlyToEnemy && _myEnemy) Turn(90.0f);
    if (_hasWhatToRotate && _whatToRotate) AddLocalYaw(*_whatToRotate, kSpinReturning * dt);
    // Bursting with isBomb false leaves the kill list and the glass list alone.
    if (ThrowerDied()) ShowHitAndDisable(false, t.Position());
  }
}

void Bullet::OnTriggerEnter(Collider& other) {
  GameObject& striker = other.GetGameObject();
  const bool bat = striker.CompareTag("Bat");
  if (!bat && !striker.CompareTag("Knife")) return;
  // An earlier contact may already have switched the projectile off; later ones must not strike it
  // again.
  if (!GetGameObject().ActiveInHierarchy()) return;
  if (bat) {
    Player* player = Player::Instance.Get();
    // The limit is on the squared length, so a bat direction shorter than about 0.055 counts as
    // rest. Knives skip this test.
    if (player != nullptr && player->GetBatDirection().SqrMagnitude() <= kRestingBat) return;
  }
  // Tested before the thrower's death, so this kind breaks on the bat even when its thrower is
  // gone. The striker's position is passed on so that the pieces fly away from it.
  if (State == Behaviour::SmashOnBat) {
    ShowHitAndDisable(false, striker.GetTransform().Position());
    return;
  }
  if (ThrowerDied()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (bat) {
    if (SoundManager* sounds = Sounds()) sounds->PlayBallHit();
  }
  _isFlyingToPlayer = false;
  _isFlyingToEnemy = true;
  Transform& t = GetTransform();
  if (_myEnemy) {
    t.LookAt(*_myEnemy);
  } else {
    // Nowhere to be sent: back the way it came.
    Turn(180.0f);
  }
  // The turn is added to the heading just set: a target at yaw 90 gives a flight at 60 or 120,
  // with even chances.
  if (!_isFlyingDirectlyToEnemy) Turn(Random::Value() < 0.5f ? kDodgeAngle : -kDodgeAngle);
  // The bat effect plays in place and stays attached, while the fallback is detached and left
  // behind.
  if (!_batHitFx) {
    PlayEffect(_hitFx.Get(), nullptr);
  } else {
    for (ParticleSystem* particles : _batHitFx->GetComponentsInChildren<ParticleSystem>())
      particles->Play();
  }
  if (GameObject* after = _trailAfterPlayerHit.Get()) {
    after->SetActive(true);
    if (GameObject* trail = _trail.Get()) trail->SetActive(false);
  }
  // EnemyBody knows a returned projectile by this tag; without it the thrower's parts would ignore
  // the hit.
  GetGameObject().SetTag("PlayerBall");
  if (Player* player = Player::Instance.Get()) player->TryToEnableSlowMotion();
}

void Bullet::ShowHitAndDisable(bool isBomb, Vector3 hitPos) {
  PlayEffect(_hitFx.Get(), &hitPos);
  // The effect plays at hitPos, but the blast pushes victims and glass from the projectile's own
  // position.
  const Vector3 at = GetTransform().Position();
  if (isBomb) {
    for (const Ref<Enemy>& ref : _killingList) {
      if (Enemy* victim = ref.Get()) {
        // Death must come first, because AddIncomeForce does nothing to a living enemy.
        victim->Death(at);
        victim->AddIncomeForce(at);
      }
    }
    for (const Ref<Glass>& ref : _glassList) {
      if (Glass* pane = ref.Get()) pane->DestroySignal(at);
    }
    if (SoundManager* sounds = Sounds()) sounds->PlayBarrelExplode();
  }
  if (State == Behaviour::SmashOnBat) {
    if (SoundManager* sounds = Sounds()) sounds->PlayWoodBarrelExplode();
    if (GameObject* whole = _wholeModel.Get()) whole->SetActive(false);
    if (GameObject* cells = _cellsContainer.Get()) cells->SetActive(true);
    for (const Ref<Rigidbody>& ref : _cellsRb) {
      Rigidbody* piece = ref.Get();
      if (piece == nullptr) continue;
      // A piece level with hitPos leaves at 30 sideways and 20 up, about 36 in all.
      const Vector3 away = (piece->GetTransform().Position() - hitPos).Normalized();
      piece->Velocity = away * kPieceSpeed + Vector3{0, kPieceLift, 0};
      piece->AngularVelocity = away;
      // Detached, the piece stays visible when the projectile is switched off.
      piece->GetTransform().SetParent(nullptr, true);
      // The piece keeps its own timer: the projectile is switched off below.
      if (piece->GetGameObject().ActiveInHierarchy()) {
        piece->StartRoutine(LerpFunctions::Deactivate(&piece->GetGameObject(), kPieceLifetime));
      }
    }
  }
  _isFlyingToPlayer = false;
  _isFlyingToEnemy = false;
  GetGameObject().SetActive(false);
}

void Bullet::StopMoveToPlayer() {
  _isFlyingToPlayer = false;
  PlayEffect(_hitFx.Get(), nullptr);
  GetGameObject().SetActive(false);
}

void Bullet::TestMode() {
  GetGameObject().SetTag("Untagged");
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), 3.0f));
  if (SphereCollider* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(false);
}

}  // namespace klonkeroo
