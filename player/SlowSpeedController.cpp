/*
 * Turns what enters a trigger into a request to slow the player, choosing the path by the
 * collider's tag. A Death collider leads to its Enemy, whose kind decides whether to slow at all
 * and whether a lesson is shown, and whose own factor sets the braking. A SlowDown collider needs
 * no such lookup and asks with a factor of zero. Both paths end at the shared Player instance, and
 * do without it when there is none.
 */
#include "player/SlowSpeedController.h"

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"
#include "platform/engine/Debug.h"
#include "platform/physics/SphereCollider.h"
#include "player/Player.h"
#include "screens/GameUI.h"

namespace klonkeroo {

namespace {

// The lessons of the first levels point at their first enemies.
bool IsLevelAtEnemy(std::int32_t level, std::int32_t enemyNumberFrom, std::int32_t enemyNumberTo) {
  // Both ends of the enemy range count: from 1 to 3 accepts enemies 1, 2 and 3. A missing manager
  // gives false, so a true result also proves that GameController exists.
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  GameController* controller = GameController::Instance.Get();
  if (global == nullptr || controller == nullptr || global->Level() != level) return false;
  return controller->CurrentEnemyNumber >= enemyNumberFrom &&
         controller->CurrentEnemyNumber <= enemyNumberTo;
}

void ShowLesson(std::int32_t stage) {
  if (GameUI* ui = GameUI::Instance.Get()) ui->ShowTutoiral(stage);
}

}  // namespace

void SlowSpeedController::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Death")) {
    EnemyInRange(other);
  } else if (other.CompareTag("SlowDown")) {
    BlockingPropInRange(other);
  }
}

void SlowSpeedController::EnemyInRange(Collider& other) {
  // The collider may sit on a child of the enemy, so the search goes up the parents. A Death
  // collider that belongs to no Enemy brakes nobody.
  Enemy* enemy = other.GetComponentInParent<Enemy>();
  if (enemy == nullptr) return;
  const EnemyKind& kind = KindOf(enemy->State);
  if (!kind.SlowsThePlayer) return;
  Debug::Log(kind.SlowDownLog != nullptr
                 ? std::string(kind.SlowDownLog)
                 : "Call slow down by default " + other.GetGameObject().Name());
  const SlowDownLesson& lesson = kind.Lesson;
  // A level of 0 or less means the kind has no lesson. A negative stage takes the current enemy's
  // number instead, so enemy 2 shows stage 2. GameController can be used unchecked here because
  // IsLevelAtEnemy has just found it.
  if (lesson.Level > 0 && IsLevelAtEnemy(lesson.Level, lesson.FromEnemy, lesson.ToEnemy))
    ShowLesson(lesson.Stage >= 0 ? lesson.Stage : GameController::Instance->CurrentEnemyNumber);
  if (Player* player = Player::Instance.Get())
    player->TryToEnableSlowDownBy(enemy->GetGameObject(), enemy->SlowDownKoef);
}

void SlowSpeedController::BlockingPropInRange(Collider& other) {
  Debug::Log("Call slow down by slow down object " + other.GetGameObject().Name());
  // Its sphere goes off so the prop counts once; the prop releases the player when knocked away.
  if (SphereCollider* sphere = other.GetGameObject().GetComponent<SphereCollider>())
    sphere->SetEnabled(false);
  if (Player* player = Player::Instance.Get()) player->TryToEnableSlowDown(0.0f);
}

}  // namespace klonkeroo
