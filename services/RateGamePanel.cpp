/*
 * Runs the rating pop-up from its hidden start to its closing. Awake stores the resting position,
 * parks the panel below it and lights all stars; UpdateRatePanel then slides it in. StarClick
 * keeps the count that submitting reads later, and both closing buttons notify the HUD before they
 * end in Close.
 */
#include "services/RateGamePanel.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/GameUI.h"
#include "screens/PopupParts.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kBelow{0.0f, -1000.0f, 0.0f};
// It leaves lower than it rose from.
constexpr Vector3 kFarBelow{0.0f, -1500.0f, 0.0f};
constexpr std::int32_t kAllStars = 5;
// The comparison is strict: 4 and 5 stars lead to the review, 3 does not.
constexpr std::int32_t kReviewAbove = 3;

}  // namespace

void RateGamePanel::Awake() {
  _popUpPanelPos = popup::HomeOf(_popUpPanel);
  if (Image* dimmer = _popupBackground.Get()) dimmer->Color = Color{0, 0, 0, 0};
  popup::Place(_popUpPanel, _popUpPanelPos + kBelow);
  // Submitting without touching a star therefore counts as five and asks for the review.
  StarClick(kAllStars);
}

// A count of 3 lights indexes 0, 1 and 2 and puts out the rest.
void RateGamePanel::StarClick(std::int32_t starCount) {
  for (std::size_t i = 0; i < _starButtons.size(); ++i) {
    if (Image* star = _starButtons[i].Get())
      star->Sprite = static_cast<std::int32_t>(i) < starCount ? _starOn : _starOff;
  }
  _currentStarCount = starCount;
  if (Button* submit = _submitButton.Get()) submit->Interactable = true;
  Debug::Log("current stars " + std::to_string(starCount));
}

void RateGamePanel::UpdateRatePanel() {
  if (Image* dimmer = _popupBackground.Get()) dimmer->SetEnabled(true);
  popup::Show(_popUpPanel, true);
  if (_popupBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_popupBackground, 0.3f, 0.3f));
  popup::Slide(*this, _popUpPanel, _popUpPanelPos, 0.3f);
}

void RateGamePanel::SubmitButtonClick() {
  if (_closed) return;
  Debug::Log("Submit with current stars " + std::to_string(_currentStarCount));
  // With no HUD the pop-up still closes; only the review and the notice are skipped.
  GameUI* ui = GameUI::Instance.Get();
  if (ui != nullptr && _currentStarCount > kReviewAbove) ui->CallToShowInAppReview();
  if (ui != nullptr) ui->RatePopupClosedMethod();
  Close();
}

void RateGamePanel::LaterClick() {
  if (_closed) return;
  if (GameUI* ui = GameUI::Instance.Get()) ui->RatePopupClosedMethod();
  Close();
}

void RateGamePanel::Close() {
  _closed = true;
  if (_popupBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_popupBackground, 0.0f, 0.3f));
  popup::Slide(*this, _popUpPanel, _popUpPanelPos + kFarBelow, 0.3f);
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), 0.4f));
}

}  // namespace klonkeroo
