// How an enemy comes at the player: the jump in along an arc, the walk that keeps turning to
// the player (the ninja's in zigzag dashes), and the stop at attack distance.

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"
#include "enemies/MathParabola.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kJumpHeight = 5.0f;
constexpr float kTurnEvery = 0.1f;
constexpr float kNinjaDashEvery = 0.5f;
constexpr float kNinjaDashSpeed = 4.0f;
constexpr float kNinjaDashAngle = 40.0f;
// How close an enemy that steps in to strike comes (metres): within the player's reach.
constexpr float kStrikeDistance = 0.5f;
// Once there it strikes every so often (seconds), from within this reach (metres).
constexpr float kStrikeEvery = 1.0f;
constexpr float kStrikeReach = 1.2f;

}  // namespace

void Enemy::Update() {
  const float dt = Time::DeltaTime();
  if (_isJumpingAppearActive) JumpStep(dt);
  if (_isGoToPlayer && IsAlive) WalkStep(dt);
}

void Enemy::StartJump() {
  if (Animator* animator = _animator.Get()) animator->Play("Jumping");
  _isJumpingAppearActive = true;
  _currentFlyingTime = 0.0f;
  _startFlyingPos = GetTransform().Position();
  _targetFlyPos = _jumpPoint ? _jumpPoint->Position() : _startFlyingPos;
}

void Enemy::JumpStep(float dt) {
  // The jump runs to its end even for an enemy killed on the way.
  _currentFlyingTime += dt;
  GetTransform().SetPosition(MathParabola::Parabola(_startFlyingPos, _targetFlyPos, kJumpHeight,
                                                    _currentFlyingTime / _jumpTime));
  if (_currentFlyingTime >= _jumpTime) {
    _currentFlyingTime = 0.0f;
    _isJumpingAppearActive = false;
    _currentTimeToPlayer = 0.7f;
    StartMoveToPlayer();
  }
}

void Enemy::WalkStep(float dt) {
  if (Rigidbody* body = _lifeRb.Get()) body->Velocity = Vector3{0, 0, 0};
  ResetBodyCollider();
  _currentTimeToPlayer += dt;
  const Vector3 step = GetTransform().Forward() * dt * _runSpeed;
  const Vector3 at = GetTransform().Position();
  Rigidbody* body = _lifeRb.Get();
  if (KindOf(State).Zigzags) {
    if (body != nullptr) body->MovePosition(at + step * _ninjaSpeedKoef);
    NinjaZigzag();
  } else {
    if (body != nullptr) body->MovePosition(at + step);
    if (_currentTimeToPlayer >= kTurnEvery) {
      _currentTimeToPlayer = 0.0f;
      FacePlayer();
    }
  }
  CheckAttackDistance();
}

void Enemy::NinjaZigzag() {
  if (_currentTimeToPlayer < kNinjaDashEvery) return;
  _currentTimeToPlayer = 0.0f;
  FacePlayer();
  if (_ninjaDirectionCount >= 1) {
    _ninjaSpeedKoef = kNinjaDashSpeed;
    const float turn = _ninjaDirectionCount % 2 == 1 ? -kNinjaDashAngle : kNinjaDashAngle;
    GetTransform().Rotate(Vector3{0, turn, 0}, Space::World);
    _ninjaDirectionCount -= 1;
  } else {
    _ninjaSpeedKoef = 1.0f;
  }
}

void Enemy::CheckAttackDistance() {
  Player* player = Player::Instance.Get();
  if (player == nullptr) return;
  const Vector3 apart = GetTransform().Position() - player->GetTransform().Position();
  if (apart.SqrMagnitude() >= _idleAttackDistance) return;
  _isGoToPlayer = false;
  if (Animator* animator = _animator.Get()) animator->SetBool("Taunt", true);
  _currentTimeToPlayer = 0.2f;
  FacePlayer();
  if (KindOf(State).StrikesOnReach) {
    StartRoutine(LerpFunctions::PlayAnimatorWithDelay(_animator, 1.0f, "Bat Attack"));
    Invoke("CheckIfBatIsAliveAndDefeat", 1.8f);
  } else if (_stepInAfter > 0.0f) {
    Invoke("StepInToStrike", _stepInAfter);
  }
}

void Enemy::StepInToStrike() {
  if (!IsAlive || _isGoToPlayer) return;
  // All the way now: it stops right at the player, whom that contact knocks down.
  _idleAttackDistance = kStrikeDistance * kStrikeDistance;
  if (Animator* animator = _animator.Get()) animator->SetBool("Taunt", false);
  StartMoveToPlayer();
  // Stepping in again (after a blow the player lived through) keeps the one round of strikes.
  if (_strikingWhereItStands) return;
  _strikingWhereItStands = true;
  Invoke("StrikeWhereItStands", kStrikeEvery);
}

void Enemy::StrikeWhereItStands() {
  Player* player = Player::Instance.Get();
  if (!IsAlive || player == nullptr || !player->IsAlive()) {
    _strikingWhereItStands = false;
    return;
  }
  // Its contact knocks the player down; one that arrived while the player could not be knocked
  // down (the first seconds, or just after a revive) strikes again from where it stands.
  const Vector3 apart = GetTransform().Position() - player->GetTransform().Position();
  if (!_isGoToPlayer && apart.SqrMagnitude() <= kStrikeReach * kStrikeReach) {
    Debug::Log(GetGameObject().Name() + " kill player");
    player->DefeatPlayerBy(*this);
  }
  Invoke("StrikeWhereItStands", kStrikeEvery);
}

}  // namespace klonkeroo
