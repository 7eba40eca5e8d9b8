// The HUD's offers around the start and the end of a level: the enemy-skin offer and the rage
// offer of the start tap, the start booster offer on the start screen, the hand-over to the
// throwing weapon, and the bonus mini-game that ends a bonus level.

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "platform/prefs/Prefs.h"
#include "player/Player.h"
#include "screens/BonusMiniGamePanel.h"
#include "screens/GameUI.h"
#include "screens/RageModePopup.h"
#include "screens/StartBoostersPanel.h"
#include "services/ChangeEnemySkinPopup.h"

namespace klonkeroo {

namespace {

// Huggy levels offer the skin from the third level on; level 2 forces it.
constexpr std::int32_t kFirstSkinOfferLevel = 3;
// The booster offer waits for the start screen to slide in.
constexpr float kBoostersAfter = 0.4f;

}  // namespace

bool GameUI::OfferBeforeStart() {
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  const GameController* controller = GameController::Instance.Get();
  if (global == nullptr) return false;
  // Without the offer in the level nothing would start the level: it starts at once instead.
  ChangeEnemySkinPopup* skinOffer = _changeSkinPopup.Get();
  if (global->Level() >= kFirstSkinOfferLevel && controller != nullptr &&
      controller->IsHuggyLevel) {
    if (skinOffer == nullptr) return false;
    skinOffer->GetGameObject().SetActive(true);
    skinOffer->ShowHuggySkinPopup();
    return true;
  }
  RageModePopup* rageOffer = _rageModePopup.Get();
  if (global->DeathCount > 0 && rageOffer != nullptr) {
    rageOffer->GetGameObject().SetActive(true);
    rageOffer->ShowRageModePopup(Prefs::GetInt("RageUsed") != 0);
    return true;
  }
  return false;
}

void GameUI::OfferStartBoosters(std::int32_t level) {
  const GameController* controller = GameController::Instance.Get();
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  if (!_startBoostersPanel || _startBoostersFromLevel <= 0 || level < _startBoostersFromLevel)
    return;
  if (_startBoostersEvery > 0 && (level - _startBoostersFromLevel) % _startBoostersEvery != 0)
    return;
  // Bat levels only, not over the rating request, and not after a loss, when the rage offer
  // comes at the start tap instead.
  if (controller == nullptr || controller->KnifeLevel || controller->IsBonusLevel || _isPopUpShowed)
    return;
  if (global != nullptr && global->DeathCount > 0) return;
  // Nor where the start tap offers the huggy enemies.
  if (level >= kFirstSkinOfferLevel && controller->IsHuggyLevel) return;
  Invoke("ShowStartBoosters", kBoostersAfter);
}

void GameUI::ShowStartBoosters() {
  const GameObject* start = _startPanel.Get();
  const GameController* controller = GameController::Instance.Get();
  StartBoostersPanel* panel = _startBoostersPanel.Get();
  // A quick start tap got there first.
  if (panel == nullptr || start == nullptr || !start->ActiveInHierarchy()) return;
  if (controller != nullptr && controller->IsGame()) return;
  panel->GetGameObject().SetActive(true);
  panel->ShowBoosterPanel();
}

void GameUI::ChangeBatToKnife() {
  if (GameObject* hint = _batTutorialPanel.Get()) hint->SetActive(false);
  if (GameObject* hint = _throwTutorialPanel.Get()) hint->SetActive(true);
  if (Player* player = Player::Instance.Get()) player->ChangeBatToKnife();
}

bool GameUI::ShowBonusFinish() {
  const GameController* controller = GameController::Instance.Get();
  BonusMiniGamePanel* panel = _bonusLevelFinishPanel.Get();
  if (controller == nullptr || !controller->IsBonusLevel || panel == nullptr) return false;
  panel->GetGameObject().SetActive(true);
  panel->ShowBonusPanel();
  return true;
}

}  // namespace klonkeroo
