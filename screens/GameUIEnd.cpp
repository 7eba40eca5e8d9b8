// The end of a level as the HUD sees it (sliding away and handing over to the win or the lose
// screen), the key flash, the settings toggles, restart and the test level's leave button.

#include <string>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "core/SaturatingCount.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ChestWindow.h"
#include "screens/GameUI.h"
#include "screens/LosePanel.h"
#include "screens/RewardFlight.h"
#include "screens/WinPanel.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kUp{0.0f, 1000.0f, 0.0f};
constexpr Vector3 kRight{1000.0f, 0.0f, 0.0f};
constexpr Vector3 kLeft{-1000.0f, 0.0f, 0.0f};
constexpr std::int32_t kChestReward = 10;
constexpr std::int32_t kLevelReward = 50;

}  // namespace

// The hold is ended first, so the finger stops steering once the level is won. The money panel
// stays in place here, unlike after a loss.
void GameUI::ShowWinPanelDelay(float delay) {
  LetGoOfPlay();
  Slide(_progressPanel, _progressPanelPos + kUp, delay);
  Slide(_restartButton, _restartButtonPos + kLeft, 0.2f);
  // True only on a bonus level that has its mini-game panel. A bonus level without one goes on to
  // the win screen, and OpenChestRoom then turns it away.
  if (ShowBonusFinish()) return;
  // A bonus level ends in its mini-game and a chest room opens over the win screen; both come
  // with their own screens.
  Invoke("ShowWinPanel", delay);
  // This runs now, while the win screen waits for its delay, so the room is already up when that
  // screen appears.
  OpenChestRoom();
}

// With three keys saved the chest room opens at once, over the win screen that comes after the
// delay; a bonus level has its mini-game instead.
void GameUI::OpenChestRoom() {
  // A missing controller counts as an ordinary level, so the room can still open.
  const GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->IsBonusLevel) return;
  ChestWindow* room = _chestWindow.Get();
  // Three or more saved keys pass. The count is read from the saved values, so a key must be
  // stored before the level ends to count.
  if (room == nullptr || Prefs::GetInt("Keys") <= 2) return;
  room->GetGameObject().SetActive(true);
  room->ShowChestWindow();
}

// The delayed call finds this method by its name in a string, so renaming it means changing that
// string too.
void GameUI::ShowWinPanel() {
  GameController* controller = GameController::Instance.Get();
  // This is the reward for the level, not the player's total. An OpenChestMoney of 3 gives 3 * 10
  // + 50 = 80, and without a controller it is the plain 50.
  _money = (controller != nullptr ? controller->OpenChestMoney : 0) * kChestReward + kLevelReward;
  GameObject* panel = _winPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (WinPanel* screen = panel->GetComponent<WinPanel>()) screen->UpdateWinPanel(_money);
}

// All three slides take the whole delay, so the HUD is gone just as the lose screen comes up.
void GameUI::ShowLosePanelDelay(float delay) {
  LetGoOfPlay();
  Slide(_restartButton, _restartButtonPos + kLeft, delay);
  Slide(_moneyPanel, _moneyPanelPos + kUp, delay);
  Slide(_progressPanel, _progressPanelPos + kUp, delay);
  Invoke("ShowLosePanel", delay);
}

void GameUI::ShowLosePanel() {
  GameObject* panel = _losePanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (LosePanel* screen = panel->GetComponent<LosePanel>()) screen->UpdateLosePanel();
}

void GameUI::ShowKeyPanel() {
  Slide(_keyPanel, _keyPanelPos, 0.5f);
  const std::int32_t keys = Prefs::GetInt("Keys");
  // Stops at the number of icons, so more saved keys than icons do no harm. Icons are only lit
  // here; the others keep their sprite.
  for (std::int32_t i = 0; i < keys && i < static_cast<std::int32_t>(_keysIcons.size()); ++i) {
    if (Image* icon = _keysIcons[static_cast<std::size_t>(i)].Get()) icon->Sprite = _keyOnSprite;
  }
  // The way out starts one second after the call. The way in takes half a second, so the panel
  // rests for about another half; a delay below 0.5 would have both slides moving it at once.
  if (_keyPanel)
    StartRoutine(
        LerpFunctions::LocalSmoothMovementWithDelay(1.0f, _keyPanel, _keyPanelPos + kUp, 0.5f));
}

// Returns how long a caller should wait before moving on. Without a flight in the scene the
// counter jumps straight to the saved sum and the wait is zero.
float GameUI::FlyRewardToMoney(const GameObject* from, std::int32_t before, std::int32_t saved) {
  if (RewardFlight* flight = _rewardFlight.Get()) {
    flight->Fly(from, before, saved);
    // With no gain, such as 200 before and 200 saved, there is nothing to wait for.
    return saved > before ? flight->Duration() : 0.0f;
  }
  if (Text* money = _moneyText.Get()) money->SetText(std::to_string(saved));
  return 0.0f;
}

void GameUI::UpdateMoney() {
  if (Text* money = _moneyText.Get()) money->SetText(std::to_string(Prefs::GetInt("Money")));
}

// Uses the same price as Start but sets the badge both ways, so it goes out when a purchase leaves
// too little money.
void GameUI::ShowAffordability() {
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  GameObject* badge = _allowToBuySign.Get();
  if (global == nullptr || badge == nullptr) return;
  badge->SetActive(global->Money() >=
                   global->StartPrice + global->CurrentOpenSkinsCount * global->AdditionalPrice);
}

void GameUI::ShowSkinButton() {
  Slide(_skinButton, _skinButtonPos, 0.5f);
  UpdateMoney();
  ShowAffordability();
}

// Closing the pop-up counts as done whatever the answer was: Start no longer asks, and the start
// tap and the shop button work again.
void GameUI::RatePopupClosedMethod() {
  Prefs::SetInt("RateDone", 1);
  _isPopUpShowed = false;
}

// The controller holds the value being flipped; the picture, the saved 1 or 0 and the global
// manager are then brought in line with it. Without a controller the click changes nothing.
void GameUI::SoundButtonClick() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr) return;
  controller->Sound = !controller->Sound;
  ShowToggle(_soundButton.Get(), controller->Sound, _soundButtonOn, _soundButtonOff);
  Prefs::SetInt("Sound", controller->Sound ? 1 : 0);
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get())
    global->SetSound(controller->Sound);
}

void GameUI::VibrateButtonClick() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr) return;
  controller->Vibrate = !controller->Vibrate;
  ShowToggle(_vibrateButton.Get(), controller->Vibrate, _vibrateButtonOn, _vibrateButtonOff);
  Prefs::SetInt("Vibrate", controller->Vibrate ? 1 : 0);
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get())
    global->SetVibrate(controller->Vibrate);
}

// Reloads the running scene by name. Nothing is saved or counted here.
void GameUI::RestartButtonClick() {
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void GameUI::QuitTestLevelClick() {
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  if (global == nullptr) return;
  // The level is raised before the save because the save reads it back from the manager. At the
  // top of the number range the sum stays there instead of overflowing.
  global->SetLevel(SaturatingAdd(global->Level(), 1));
  Prefs::SetInts({{"Level", global->Level()}, {"Money", global->Money()}});
  // The checkpoint comes before the scene change, so the new level is already recorded when the
  // next scene loads.
  Prefs::Checkpoint();
  global->LoadNextScene();
}

}  // namespace klonkeroo
