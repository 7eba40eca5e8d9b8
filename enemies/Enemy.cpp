#include "enemies/Enemy.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "enemies/EnemyHealthbarUI.h"
#include "enemies/EnemyKinds.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

// Seconds between an enemy's blow that did not defeat the player and its next approach.
constexpr float kStrikeAgainAfter = 0.5f;

}  // namespace

void Enemy::Start() {
  if (Animator* animator = _animator.Get()) animator->SetInteger("Idle", Random::Range(1, 9));
  DisableRagdoll();
  const EnemyKind& kind = KindOf(State);
  if (kind.TauntsAtStart) {
    if (Animator* animator = _animator.Get()) {
      animator->Play("Taunt");
      if (kind.TauntSpeed > 0.0f) animator->Speed = kind.TauntSpeed;
    }
  }
  if (kind.ShowsHealthbar) {
    if (EnemyHealthbarUI* bar = _healthbar.Get()) bar->ShowHealthbar();
  }
}

void Enemy::OnTriggerEnter(Collider& other) {
  const SearchReaction reaction = KindOf(State).OnSearch;
  if (reaction == SearchReaction::Ignore) return;
  if (!other.CompareTag("Player") && !other.CompareTag("Bat")) return;
  switch (reaction) {
    case SearchReaction::Walk:
      if (!_isGoToPlayer) StartMoveToPlayer();
      break;
    case SearchReaction::JumpInOrDash:
      if (_isJumpingAppearing) {
        Debug::Log("Ninja start jumping");
        StartJump();
      } else if (!_isGoToPlayer) {
        _currentTimeToPlayer = 0.7f;
        StartMoveToPlayer();
      }
      break;
    case SearchReaction::ShootOnce:
      if (!_isShootingPlayer) {
        _isShootingPlayer = true;
        Invoke("ShootPlayer", _delayBeforeShoot);
      }
      break;
    case SearchReaction::ShootUnmarked:
      if (!_isShootingPlayer) Invoke("ShootPlayer", _delayBeforeShoot);
      break;
    case SearchReaction::ShootNow:
      if (!_isShootingPlayer) ShootPlayer();
      break;
    case SearchReaction::Ignore:
      break;
  }
}

void Enemy::StartArenaAction() {
  switch (KindOf(State).OnArenaStart) {
    case ArenaAction::JumpInOrWalk:
      if (_isJumpingAppearing) {
        StartJump();
      } else {
        StartMoveToPlayer();
      }
      break;
    case ArenaAction::Walk:
      StartMoveToPlayer();
      break;
    case ArenaAction::ShootThenWalk:
      ShootPlayer();
      Invoke("StartMoveToPlayer", 2.0f);
      break;
    case ArenaAction::ReachForMissile:
      PickUpEnemyToThrow();
      if (GameUI* ui = GameUI::Instance.Get()) ui->ShowBossHealthPanel();
      break;
    case ArenaAction::Nothing:
      break;
  }
}

void Enemy::StartMoveToPlayer() {
  // Deliberately blind to death: a late scheduled start sets the flag and turns, and the walking
  // step, which needs the enemy alive, moves nothing.
  _isGoToPlayer = true;
  if (Collider* search = _searchPlayerCollider.Get()) search->SetEnabled(false);
  if (Animator* animator = _animator.Get()) animator->SetBool("Walk", true);
  const Vector3 euler = GetTransform().EulerAngles();
  StartRoutine(
      LerpFunctions::RotateEuler(&GetTransform(), Vector3{euler.x, YawToPlayer(), euler.z}, 0.5f));
}

void Enemy::StopMoveToPlayer() {
  if (KindOf(State).AttacksOnStop) {
    if (Animator* animator = _animator.Get()) animator->Play("Attack");
  }
  _isGoToPlayer = false;
  ResetBodyCollider();
}

void Enemy::CheckIfBatIsAliveAndDefeat() {
  if (!IsAlive) return;
  Debug::Log(GetGameObject().Name() + " kill player");
  Player* player = Player::Instance.Get();
  if (player == nullptr) return;
  player->DefeatPlayerBy(*this);
  // A strike the player lives through (the safe seconds after a revive) is not the end of the
  // fight: the enemy steps up and swings again, or it would stand there for good while the ride
  // creeps past it, and a level with a live enemy left behind can never be won.
  if (player->IsAlive()) ComeBackForThePlayer();
}

void Enemy::ComeBackForThePlayer() {
  if (IsAlive) Invoke("StartMoveToPlayer", kStrikeAgainAfter);
}

void Enemy::DisableRagdoll() {
  for (const Ref<Collider>& collider : _colliderRb) {
    if (Collider* c = collider.Get()) c->SetEnabled(false);
  }
  for (const Ref<Rigidbody>& bone : _ragdollRb) {
    if (Rigidbody* b = bone.Get()) {
      b->IsKinematic = true;
      b->UseGravity = false;
    }
  }
}

void Enemy::EnableRagdoll() {
  for (const Ref<Collider>& collider : _colliderRb) {
    if (Collider* c = collider.Get()) c->SetEnabled(true);
  }
  for (const Ref<Rigidbody>& bone : _ragdollRb) {
    if (Rigidbody* b = bone.Get()) {
      b->IsKinematic = false;
      b->UseGravity = true;
    }
  }
}

void Enemy::AddIncomeForce(Vector3 fromPos) {
  Rigidbody* body = _flyingRb.Get();
  if (IsAlive || body == nullptr) return;
  GameController* controller = GameController::Instance.Get();
  const float rage = controller != nullptr ? controller->RageKoeff : 1.0f;
  LaunchBody(*body, (body->Position() - fromPos).Normalized() * 100.0f * rage);
}

void Enemy::OnTap() {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  if (!IsAlive || controller == nullptr || !controller->KnifeLevel || player == nullptr) return;
  // A throw goes for the shot point, in the middle of the body where the hit zones are: the
  // first bone of the ragdoll is a hand, which a knife would fly past.
  Transform* aim = ShotPoint.Get();
  if (aim == nullptr && !_ragdollRb.empty() && _ragdollRb.front())
    aim = &_ragdollRb.front()->GetTransform();
  if (aim == nullptr || player->LastKnifeTarget.Get() == aim) return;
  Debug::Log("Посылаем мяч во врага " + GetGameObject().Name());
  player->LastKnifeTargetTime = Time::GameTime();
  player->LastKnifeTarget = aim;
}

float Enemy::YawToPlayer() const {
  Player* player = Player::Instance.Get();
  const Vector3 euler = GetTransform().EulerAngles();
  if (player == nullptr) return euler.y;
  const Vector3 to = player->GetTransform().Position() - GetTransform().Position();
  if (std::fabs(to.x) < 1e-6f && std::fabs(to.z) < 1e-6f) return euler.y;
  // Left-handed, y up, z forward: a yaw of 0 faces +z and 90 faces +x.
  return std::atan2(to.x, to.z) * 57.29578f;
}

void Enemy::FacePlayer() {
  const Vector3 euler = GetTransform().EulerAngles();
  GetTransform().SetEulerAngles(Vector3{euler.x, YawToPlayer(), euler.z});
}

void Enemy::ResetBodyCollider() {
  if (Collider* body = _bodySolidCollider.Get())
    body->GetTransform().SetLocalPosition(Vector3{0, 0, 0});
}

}  // namespace klonkeroo
