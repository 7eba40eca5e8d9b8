/*
 * Runs one level from its start tap to a win or a loss, with CurrentEnemyNumber as both the count
 * of listed deaths and the index of the next target. Awake publishes Instance and copies the
 * settings, and StartGame puts the level in play. Each death then comes in through
 * EnemyDeathEvent, which advances the count, frees the player to turn and, in an arena, releases
 * waves. Finish and GameOver take the level out of play, and Revive resumes it at the same count.
 * The manager, player, UI and sounds are looked up at each use and skipped when null.
 */
#include "core/GameController.h"

#include <algorithm>
#include <string>

#include "core/GlobalGameManager.h"
#include "enemies/Enemy.h"
#include "enemies/SkinSetting.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/objects/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/AdsService.h"
#include "platform/services/HapticsService.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "services/SoundManager.h"

namespace klonkeroo {

void GameController::Awake() {
  // Replaces any earlier controller without a check, so Instance follows the level awakened last,
  // whereas GlobalGameManager keeps its first.
  Instance = this;
  CopyGlobalSettings();
}

void GameController::Start() {
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  if (global == nullptr) return;
  // Repeats the step from CopyGlobalSettings, so a manager that appeared only after Awake still
  // counts. Vibrate and Sound are not read again here.
  if (!KnifeLevel) KnifeLevel = global->IsThrowBuild;
  Services::Ads().TrackLevelStart(global->Level(), "", "");
  // Level 2 of a huggy level forces the mode; later huggy levels offer it at the start tap.
  if (global->Level() == 2 && IsHuggyLevel) EnableHuggyMode();
}

void GameController::CopyGlobalSettings() {
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  if (global == nullptr) return;
  // The build flag can only switch KnifeLevel on: a level already set to true stays true when
  // IsThrowBuild is false.
  if (!KnifeLevel) KnifeLevel = global->IsThrowBuild;
  Vibrate = global->Vibrate();
  Sound = global->Sound();
}

void GameController::StartGame() {
  _isGame = true;
  if (Player* player = Player::Instance.Get()) player->StartGame();
  if (Vibrate) Services::Haptics().Light();
  if (ArenaMode) {
    // Later waves wait for ReleaseArenaWaves. A count larger than the list does no harm, since
    // EnemyAt gives null past the end.
    for (std::int32_t i = 0; i < _firstWaveCount; ++i) {
      if (Enemy* enemy = EnemyAt(i)) enemy->StartArenaAction();
    }
  }
  if (IsTestLevel) {
    if (Enemy* enemy = EnemyAt(0)) enemy->ShootPlayer();
  }
}

Enemy* GameController::EnemyAt(std::int32_t index) const {
  // Being out of range is normal: after the last listed death CurrentEnemyNumber equals the list
  // size. The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<std::int32_t>(Enemies.size())) return nullptr;
  GameObject* object = Enemies[static_cast<std::size_t>(index)].Get();
  return object != nullptr ? object->GetComponent<Enemy>() : nullptr;
}

// Example for a first wave of three: enemy 2 falls first, the count becomes 1 and enemy 1 is the
// target. When enemy 1 falls the count is 2, but enemy 2 is already down, so the scan from 0 finds
// enemy 0 still standing.
Enemy* GameController::CurrentEnemy() const {
  Enemy* counted = EnemyAt(CurrentEnemyNumber);
  if (!ArenaMode || counted == nullptr || counted->IsAlive) return counted;
  // Every enemy before the count has had its wave released: the count has passed its start.
  for (std::int32_t i = 0; i < CurrentEnemyNumber; ++i) {
    Enemy* standing = EnemyAt(i);
    if (standing != nullptr && standing->IsAlive) return standing;
  }
  // The result can be an enemy that is down, so callers must not take non-null to mean alive.
  return counted;
}

void GameController::Revive() {
  _isGame = true;
  if (Player* player = Player::Instance.Get()) player->RevivePlayer();
  // Comes after RevivePlayer because a death caused by this blow calls back into the player
  // through EnemyDeathEvent.
  ForcedBlowOnCurrentEnemy();
}

void GameController::AutoKillInRageMode() {
  ForcedBlowOnCurrentEnemy();
}

void GameController::RageBlowOn(Enemy& striker) {
  if (!RageMode || !striker.IsAlive) return;
  striker.CheckDeathCollider(striker.GetTransform().Position(), true, true);
}

void GameController::ForcedBlowOnCurrentEnemy() {
  // One-hit kinds and the two-hit shields die; piece-by-piece shields lose a piece, the giant a
  // life. A death moves the target on through EnemyDeathEvent.
  if (Enemy* enemy = CurrentEnemy()) {
    enemy->CheckDeathCollider(enemy->GetTransform().Position(), true, true);
  }
}

void GameController::Finish() {
  _isGame = false;
  if (Sound) {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayFinish();
  }
  if (Player* player = Player::Instance.Get()) player->ShowFinishParticles();
  if (GameUI* ui = GameUI::Instance.Get()) ui->ShowWinPanelDelay(1.0f);
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) {
    Services::Ads().TrackLevelComplete(global->Level(), "", "");
    Debug::Log("Send finish level " + std::to_string(global->Level()));
  }
}

void GameController::GameOver() {
  // CurrentEnemyNumber is left alone, so a later Revive faces the same target.
  _isGame = false;
  if (Sound) {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayDie();
  }
  if (GameUI* ui = GameUI::Instance.Get()) ui->ShowLosePanelDelay(1.0f);
}

// Must be raised once per death: a repeated call for a listed enemy would advance the count again.
// The tutorial tests come before the increment because they need the index of the current target:
// on level 1 the first death sees 0 and hides lesson 0, the second sees 1 and hides lesson 1.
void GameController::EnemyDeathEvent(GameObject& enemy) {
  Debug::Log("Death: " + enemy.Name());
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) {
    if (GameUI* ui = GameUI::Instance.Get()) {
      // Each lesson points at one enemy; it goes away when that enemy dies.
      if (global->Level() == 1 && CurrentEnemyNumber == 0) ui->HideTutorial(0);
      if (global->Level() == 1 && CurrentEnemyNumber == 1) ui->HideTutorial(1);
      if (global->Level() == 2 && CurrentEnemyNumber == 0) ui->HideTutorial(2);
    }
  }
  // Whether listed or not, a dead enemy holds the player back no longer.
  if (Player* player = Player::Instance.Get()) player->EndSlowDownOf(enemy);
  const bool listed = std::any_of(Enemies.begin(), Enemies.end(),
                                  [&](const Ref<GameObject>& e) { return e.Get() == &enemy; });
  if (listed) {
    CurrentEnemyNumber += 1;
    if (Player* player = Player::Instance.Get()) player->StopLookingAndWaitForNextTarget();
  }
  if (ArenaMode) ReleaseArenaWaves();
}

// Turns wave sizes into running totals. Sizes 3, 2, 0, 4 give 3, 5, 5, 9: the third death releases
// enemies 3 and 4, the fifth releases 5 to 8, and the ninth sends the player to the finish. The
// tests are for equality, so the sizes must not add up to more than the listed enemies, or the
// last total is never reached.
void GameController::ReleaseArenaWaves() {
  const std::int32_t t1 = _firstWaveCount;
  const std::int32_t t2 = t1 + _secondWaveCount;
  const std::int32_t t3 = t2 + _thirdWaveCount;
  const std::int32_t t4 = t3 + _fourthWaveCount;
  // All four tests, whatever the earlier ones found: an empty wave makes two totals equal, so
  // the next wave comes out on the same death.
  if (CurrentEnemyNumber == t1) {
    Debug::Log("Первая волна пройдена, включаем вторую");
    ReleaseWave(t1, t2);
  }
  if (CurrentEnemyNumber == t2) {
    Debug::Log("Вторая волна пройдена, включаем третью");
    ReleaseWave(t2, t3);
  }
  if (CurrentEnemyNumber == t3) {
    Debug::Log("Третья волна пройдена, включаем чётвертую");
    ReleaseWave(t3, t4);
  }
  if (CurrentEnemyNumber == t4) {
    Debug::Log("Волны окончены");
    if (Player* player = Player::Instance.Get()) player->PlayerOnFinish();
  }
}

void GameController::ReleaseWave(std::int32_t from, std::int32_t to) {
  // `to` is exclusive, so equal bounds release nothing.
  for (std::int32_t i = from; i < to && i < static_cast<std::int32_t>(Enemies.size()); ++i) {
    GameObject* enemy = Enemies[static_cast<std::size_t>(i)].Get();
    if (enemy == nullptr) continue;
    enemy->SetActive(true);
    if (Enemy* behaviour = enemy->GetComponent<Enemy>()) behaviour->StartArenaAction();
  }
}

void GameController::GoToNextCameraPoint(GameObject& removedPoint) {
  // Erasing comes first so that the front of the list is already the next point when the player
  // asks for its target.
  std::erase_if(CameraPoints, [&](const Ref<GameObject>& p) { return p.Get() == &removedPoint; });
  if (CameraPoints.empty()) return;  // the camera keeps its last target
  if (Player* player = Player::Instance.Get()) player->SetNextCameraTarget();
}

RenderSettings* GameController::SetSceneLighting(const Color& ambient, const Color& fog) {
  World* world = World::Current();
  RenderSettings* settings = world != nullptr ? world->FindObjectOfType<RenderSettings>() : nullptr;
  if (settings != nullptr) {
    settings->AmbientColor = ambient;
    settings->FogColor = fog;
  }
  return settings;
}

void GameController::EnableRageMode() {
  RageMode = true;
  // Multiplier for rage mode, against 1 by default; no method of this class sets it back.
  RageKoeff = 5.0f;
  if (World* world = World::Current()) {
    if (Light* sun = world->FindObjectOfType<Light>()) sun->Color = Color{1.0f, 0.97f, 0.68f, 1.0f};
  }
  if (RenderSettings* settings =
          SetSceneLighting(Color{0.47f, 0.17f, 0.08f, 1.0f}, Color{1.0f, 0.77f, 0.0f, 1.0f})) {
    settings->Skybox = RageSkybox;
  }
  if (Player* player = Player::Instance.Get()) player->EnableRageMode();
}

void GameController::EnableHuggyMode() {
  if (World* world = World::Current()) {
    // Goes by tag rather than by the Enemies list, so tagged enemies outside the list change skin
    // too.
    for (GameObject* enemy : world->FindObjectsWithTag("Enemy")) {
      if (SkinSetting* skin = enemy->GetComponent<SkinSetting>())
        skin->ChangeSkin(SkinTypes::Huggy);
    }
  }
  SetSceneLighting(Color{0.15f, 0.16f, 0.43f, 1.0f}, Color{0.28f, 0.45f, 1.0f, 1.0f});
  if (Player* player = Player::Instance.Get()) player->EnableHuggyMode();
}

void GameController::StartControl(Vector3 startDelta) {
  if (Player* player = Player::Instance.Get()) player->StartControl(startDelta);
  _isGame = true;
}

void GameController::MoveControl(Vector3 delta, Vector3 mousePosition) {
  // Drags are dropped while out of play, as after Finish or GameOver, until something sets the
  // flag again.
  if (!_isGame) return;
  if (Player* player = Player::Instance.Get()) player->MoveControl(delta, mousePosition);
}

void GameController::FinishControl(Vector3 mousePos) {
  // A release of the bat changes nothing on the rig; one of a throwable throws it.
  if (_isGame) {
    if (Player* player = Player::Instance.Get()) player->FinishControl(mousePos);
  }
  // Set whatever the test above found: a release that arrives out of play is not forwarded, but
  // the next one is.
  _isGame = true;
}

}  // namespace klonkeroo
