#include "player/SlowSpeedController.h"

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "enemies/Enemy.h"
#include "platform/engine/Debug.h"
#include "platform/physics/SphereCollider.h"
#include "player/Player.h"
#include "screens/GameUI.h"

namespace klonkeroo {

namespace {

// The lessons of levels 1 and 2 point at their first enemies.
bool IsLevelAtEnemy(std::int32_t level, std::int32_t enemyNumberFrom, std::int32_t enemyNumberTo) {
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
  Enemy* enemy = other.GetComponentInParent<Enemy>();
  if (enemy == nullptr) return;
  switch (enemy->State) {
    case EnemyState::Target:
      return;  // a static target never holds the player back
    case EnemyState::Default:
      Debug::Log("Call slow down by enemy");
      if (IsLevelAtEnemy(2, 0, 0)) ShowLesson(2);
      break;
    case EnemyState::Rocket:
      Debug::Log("Call slow down by rocket");
      break;
    case EnemyState::Shield:
    case EnemyState::Ninja:
      Debug::Log("Call slow down by shield");
      break;
    case EnemyState::Bat:
      Debug::Log("Увеличиваем счётчик slow down");
      break;
    case EnemyState::Mannequin:
      Debug::Log("Call slow down by Mannequin");
      if (IsLevelAtEnemy(1, 0, 1)) ShowLesson(GameController::Instance->CurrentEnemyNumber);
      break;
    case EnemyState::ShieldBarrel:
      Debug::Log("Call slow down by shield barrel");
      break;
    default:
      Debug::Log("Call slow down by default " + other.GetGameObject().Name());
      break;
  }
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
