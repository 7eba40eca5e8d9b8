/*
 * Slides a header, a row of booster buttons and a refusal button in over a darkened background,
 * and out again once the player chooses. Start() records where the scene put these elements, moves
 * them off screen and switches the panel off; showing and hiding then only move them between the
 * recorded places and fixed offsets. Both choices end in HideMiniGamePanel(), and the _shown flag
 * lets just the first press after a showing count.
 */
#include "screens/StartBoostersPanel.h"

#include "platform/animation/Animator.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "screens/GameUI.h"
#include "screens/PopupParts.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kAbove{0.0f, 1000.0f, 0.0f};
constexpr Vector3 kBelow{0.0f, -1000.0f, 0.0f};
constexpr Vector3 kLeftOut{-1500.0f, 0.0f, 0.0f};
// The buttons run a little past their place and settle back.
constexpr Vector3 kOvershoot{10.0f, 0.0f, 0.0f};
// Start() moves the whole list of buttons out to the left, but only the first three are slid in
// and out, so a fourth would stay off screen.
constexpr std::size_t kAnimatedBoosters = 3;
constexpr std::int32_t kThrowingBooster = 1;

}  // namespace

void StartBoostersPanel::Start() {
  if (Image* background = _blackBackground.Get()) background->Color = Color{0, 0, 0, 0};
  // The home positions must be read before the Place calls below move the elements, or the slides
  // would end off screen.
  _headerPanelPos = popup::HomeOf(_headerPanel);
  _noThanksButtonPos = popup::HomeOf(_noThanksButton);
  _boostersButtonsPos.clear();
  for (const Ref<Transform>& button : _boostersButtons)
    _boostersButtonsPos.push_back(popup::HomeOf(button));
  popup::Place(_headerPanel, _headerPanelPos + kAbove);
  for (std::size_t k = 0; k < _boostersButtons.size(); ++k)
    popup::Place(_boostersButtons[k], _boostersButtonsPos[k] + kLeftOut);
  popup::Place(_noThanksButton, _noThanksButtonPos + kBelow);
  // A stored value of 0 means the boost is still free, so the ad badges are hidden; another value
  // shows them.
  _freeUse = Prefs::GetInt("StartBoost") == 0;
  for (const Ref<GameObject>& badge : _adsIcon) popup::Show(badge, !_freeUse);
  GetGameObject().SetActive(false);
}

// Relies on the positions recorded by Start(). It does not switch on the panel's own object, which
// Start() turned off; that is left to the caller.
void StartBoostersPanel::ShowBoosterPanel() {
  _shown = true;
  if (Image* background = _blackBackground.Get()) background->SetEnabled(true);
  popup::Show(_headerPanel, true);
  popup::Show(_noThanksButton, true);
  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, 0.6f, 0.3f));
  popup::Slide(*this, _headerPanel, _headerPanelPos, 0.7f);
  popup::Slide(*this, _noThanksButton, _noThanksButtonPos, 0.7f);
  for (std::size_t k = 0; k < kAnimatedBoosters && k < _boostersButtons.size(); ++k) {
    const Ref<Transform>& button = _boostersButtons[k];
    if (!button) continue;
    popup::Show(button, true);
    // The buttons follow one another by 0.2 s. Button 2 starts at 0.4 s, reaches the overshoot at
    // 0.9 s and settles at 1.1 s.
    const float after = 0.2f * static_cast<float>(k);
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(
        after, button, _boostersButtonsPos[k] + kOvershoot, 0.5f));
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(after + 0.5f, button,
                                                             _boostersButtonsPos[k], 0.2f));
    // The animator list may be shorter than the button list or have gaps. The delays are 0.7, 1.4
    // and 2.1 s, none earlier than the moment the button settles (0.7, 0.9 and 1.1 s).
    if (k < _boostersAnimators.size() && _boostersAnimators[k]) {
      StartRoutine(LerpFunctions::WorkingAnimator(&_boostersAnimators[k]->GetGameObject(),
                                                  0.7f * static_cast<float>(k) + 0.7f, true));
    }
  }
}

void StartBoostersPanel::BoosterButtonClick(std::int32_t boosterNum) {
  // HideMiniGamePanel() has the same check, but the weapon change below comes before it and needs
  // its own.
  if (!_shown) return;
  if (boosterNum == kThrowingBooster) {
    if (GameUI* ui = GameUI::Instance.Get()) ui->ChangeBatToKnife();
  }
  HideMiniGamePanel();
}

void StartBoostersPanel::NoThanksButtonClick() {
  HideMiniGamePanel();
}

void StartBoostersPanel::HideMiniGamePanel() {
  if (!_shown) return;
  _shown = false;
  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, 0.0f, 0.2f));
  popup::Slide(*this, _headerPanel, _headerPanelPos + kAbove, 0.2f);
  popup::Slide(*this, _noThanksButton, _noThanksButtonPos + kBelow, 0.2f);
  for (std::size_t k = 0; k < kAnimatedBoosters && k < _boostersButtons.size(); ++k) {
    const Ref<Transform>& button = _boostersButtons[k];
    if (!button) continue;
    const float after = 0.1f * static_cast<float>(k);
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(
        after, button, _boostersButtonsPos[k] + kOvershoot, 0.1f));
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(
        after + 0.1f, button, _boostersButtonsPos[k] + kLeftOut, 0.1f));
    if (k < _boostersAnimators.size()) {
      if (Animator* animator = _boostersAnimators[k].Get()) animator->SetEnabled(false);
    }
  }
  // Matches the last button's exit: button 2 starts at 0.2 s and needs two moves of 0.1 s, so it
  // is gone at 0.4 s. A shorter delay would cut its slide off.
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), 0.4f));
}

}  // namespace klonkeroo
