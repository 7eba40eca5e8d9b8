/*
 * Receives contacts on one body part and passes them to the enemy it belongs to. The striker's tag
 * decides how CheckDeathCollider is called: a bat passes autoCheck false, so it counts only while
 * moving, and knives, weights and returned projectiles pass true. When a blow is taken the part
 * may switch off its own collider, on some paths only once the enemy is dead.
 */
#include "enemies/EnemyBody.h"

#include "core/GameController.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "player/Knife.h"
#include "player/Player.h"

namespace klonkeroo {

void EnemyBody::OnTriggerEnter(Collider& other) {
  Enemy* enemy = _myEnemy.Get();
  if (enemy == nullptr) return;
  const Vector3 part = GetTransform().Position();
  GameObject& striker = other.GetGameObject();
  if (striker.CompareTag("Bat")) {
    // One blow taken here silences the part even if the enemy lives on; OnTriggerStay waits for
    // its death.
    if (enemy->CheckDeathCollider(other.ClosestPoint(part), false, false)) DisableOwnCollider();
  } else if (striker.CompareTag("Knife")) {
    if (enemy->CheckDeathCollider(other.ClosestPoint(part), true, false)) DisableOwnCollider();
    // In a trigger contact the knife changes layer whether or not the blow was taken; in a solid
    // collision it must have been taken.
    MoveToEnemyParts(striker);
  }
  if (striker.CompareTag("PlayerBall")) StruckBackProjectile(*enemy, striker);
  if (striker.CompareTag("Weight")) {
    const Vector3 at = striker.GetTransform().Position();
    enemy->CheckDeathCollider(at, true, false);
    // Comes after the check because only a dead body can be pushed, so a killing blow also throws
    // it.
    enemy->AddIncomeForce(at);
  }
}

void EnemyBody::StruckBackProjectile(Enemy& enemy, GameObject& ball) {
  // Touching two parts in one step, the projectile bursts on the first only.
  if (!ball.ActiveInHierarchy()) return;
  const Vector3 at = ball.GetTransform().Position();
  // The training dummy takes no harm from its own returns.
  const EnemyKind& kind = KindOf(enemy.State);
  if (kind.HurtByReturns) {
    enemy.CheckDeathCollider(at, true, false);
    enemy.AddIncomeForce(at);
  }
  // The projectile bursts even when the enemy took no harm, and for a kind that throws bombs the
  // burst also hits its kill list and glass.
  if (Bullet* bullet = ball.GetComponent<Bullet>()) bullet->ShowHitAndDisable(kind.ThrowsBombs, at);
}

void EnemyBody::OnTriggerStay(Collider& other) {
  Enemy* enemy = _myEnemy.Get();
  if (enemy == nullptr || !other.CompareTag("Bat")) return;
  // A bat held in a part strikes as soon as it moves; the part goes quiet once the enemy died.
  if (enemy->CheckDeathCollider(other.ClosestPoint(GetTransform().Position()), false, false) &&
      !enemy->IsAlive) {
    DisableOwnCollider();
  }
}

void EnemyBody::OnCollisionEnter(const Collision& collision) {
  Enemy* enemy = _myEnemy.Get();
  GameObject* striker = collision.OtherObject;
  if (enemy == nullptr || striker == nullptr) return;
  // A collision reported without contact points falls back to the part's own position.
  const Vector3 contact =
      collision.Contacts.empty() ? GetTransform().Position() : collision.Contacts.front().Point;
  if (striker->CompareTag("Bat")) {
    BatCollision(*enemy, contact);
  } else if (striker->CompareTag("Knife")) {
    if (enemy->CheckDeathCollider(contact, true, false)) {
      MoveToEnemyParts(*striker);
      if (Knife* knife = striker->GetComponent<Knife>()) knife->FallDown();
      if (!enemy->IsAlive) DisableOwnCollider();
    }
  }
  if (striker->CompareTag("Weight")) {
    const Vector3 at = striker->GetTransform().Position();
    enemy->CheckDeathCollider(at, true, false);
    enemy->AddIncomeForce(at);
  }
}

void EnemyBody::OnCollisionStay(const Collision& collision) {
  Enemy* enemy = _myEnemy.Get();
  if (enemy == nullptr || collision.Other == nullptr || !collision.OtherObject->CompareTag("Bat"))
    return;
  // A bat held against a solid part strikes as soon as it moves, as one held in a trigger part.
  BatCollision(*enemy, collision.Other->ClosestPoint(GetTransform().Position()));
}

void EnemyBody::OnTap() {
  if (Enemy* enemy = _myEnemy.Get()) enemy->OnTap();
}

void EnemyBody::BatCollision(Enemy& enemy, Vector3 at) {
  // The blow is resolved before the flag is looked at, so later blows still count while
  // RagdollSlowTime is set; only the steps below are skipped.
  if (!enemy.CheckDeathCollider(at, false, false) || enemy.RagdollSlowTime) return;
  enemy.RagdollSlowTime = true;
  if (!enemy.IsAlive) DisableOwnCollider();
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  if (controller != nullptr && controller->ArenaMode && player != nullptr)
    player->TryToEnableSlowMotion();
}

void EnemyBody::DisableOwnCollider() {
  if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
}

void EnemyBody::MoveToEnemyParts(GameObject& object) {
  const int layer = object.GetWorld().ProjectTags().NameToLayer("EnemyParts");
  // A negative index means the project has no such layer, and the object then keeps its own.
  if (layer >= 0) object.SetLayer(layer);
}

}  // namespace klonkeroo
