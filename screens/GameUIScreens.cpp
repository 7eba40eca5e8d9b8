// Which of the level's screens is up, as a player sees it: what the attract mode's bot and the
// play state file read instead of the HUD's own fields.

#include "platform/objects/GameObject.h"
#include "screens/BonusMiniGamePanel.h"
#include "screens/ChestWindow.h"
#include "screens/GameUI.h"
#include "screens/RageModePopup.h"
#include "screens/StartBoostersPanel.h"
#include "services/ChangeEnemySkinPopup.h"

namespace klonkeroo {

namespace {

const GameObject* IfShown(const GameObject* panel) {
  return panel != nullptr && panel->ActiveInHierarchy() ? panel : nullptr;
}

template <class T>
const GameObject* IfShown(const Ref<T>& component) {
  const T* c = component.Get();
  return c != nullptr ? IfShown(&c->GetGameObject()) : nullptr;
}

}  // namespace

const GameObject* GameUI::StartScreen() const {
  return IfShown(_startPanel.Get());
}

const GameObject* GameUI::WinScreen() const {
  return IfShown(_winPanel.Get());
}

const GameObject* GameUI::LoseScreen() const {
  return IfShown(_losePanel.Get());
}

const GameObject* GameUI::OfferShown(Offer offer) const {
  switch (offer) {
    case Offer::RateRequest:
      return IfShown(_ratePanel.Get());
    case Offer::HuggySkin:
      return IfShown(_changeSkinPopup);
    case Offer::RageMode:
      return IfShown(_rageModePopup);
    case Offer::StartBoosters: {
      // The panel stays active while it slides away; it is up only until its answer.
      const StartBoostersPanel* boosters = _startBoostersPanel.Get();
      return boosters != nullptr && boosters->IsShown() ? IfShown(_startBoostersPanel) : nullptr;
    }
    case Offer::BonusFinish:
      return IfShown(_bonusLevelFinishPanel);
  }
  return nullptr;
}

std::int32_t GameUI::LessonShown() const {
  for (std::int32_t stage = 0; stage < 3; ++stage) {
    if (IfShown(LessonPanel(stage)) != nullptr) return stage;
  }
  return -1;
}

const GameObject* GameUI::ChestRoom() const {
  return IfShown(_chestWindow);
}

}  // namespace klonkeroo
