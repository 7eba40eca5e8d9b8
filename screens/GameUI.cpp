#include "screens/GameUI.h"

#include "core/GameController.h"
#include "platform/ui/Image.h"

namespace klonkeroo {

void GameUI::Awake() { Instance = this; }

void GameUI::Start() { _controlHelperZonePos = Vector3{0.0f, -280.0f, 0.0f}; }

void GameUI::StartPanelClick() {
  if (_isPopUpShowed) return;
  if (GameObject* panel = _startPanel.Get()) panel->SetActive(false);
  if (GameController* controller = GameController::Instance.Get()) controller->StartGame();
  // The touch that started the level also begins the first swipe.
  StartHolding();
}

void GameUI::UpdateProgressBar(float p) {
  if (Image* bar = _progressBarImage.Get()) bar->SetFillAmount(p);
}

GameObject* GameUI::LessonPanel(std::int32_t stageNum) const {
  if (stageNum == 0) return _firstLessonPanel.Get();
  if (stageNum == 1) return _secondLessonPanel.Get();
  return _throwingEnemyLessonPanel.Get();
}

void GameUI::UpdateBossHealthPanel(std::int32_t current, std::int32_t total) {
  Image* bar = _bossHealthBar.Get();
  if (bar == nullptr) return;
  bar->SetFillAmount(total != 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f);
  if (current >= 0 && static_cast<std::size_t>(current) < _healthbarColors.size()) {
    bar->Color = _healthbarColors[static_cast<std::size_t>(current)];
  }
}

void GameUI::ShowTutoiral(std::int32_t stageNum) {
  if (GameObject* panel = LessonPanel(stageNum)) panel->SetActive(true);
}

void GameUI::HideTutorial(std::int32_t stageNum) {
  if (GameObject* panel = LessonPanel(stageNum)) panel->SetActive(false);
}

}  // namespace klonkeroo
