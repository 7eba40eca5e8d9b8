/*
 * Drives the lose screen from stored home positions: the parts are parked out of sight once, and
 * an opening slides them back while the revive ring drains. Button presses ask for a rewarded
 * video or leave at once, and a video's callback reaches the panel through a Ref and then a grant
 * method. The grants share _leaving, and the revive also checks _reviveWasUsed, so an outcome that
 * comes first shuts out those it conflicts with. Awake must run before UpdateLosePanel, which
 * reads the positions saved there.
 */
#include "screens/LosePanel.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "core/SaturatingCount.h"
#include "platform/engine/Services.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kAbove{0.0f, 3000.0f, 0.0f};
constexpr Vector3 kBelow{0.0f, -3000.0f, 0.0f};
constexpr float kSlideTime = 0.3f;
constexpr float kBackgroundAlpha = 0.3f;
// Revive and skip are the only ways on for the first two seconds.
constexpr float kRetryDelay = 2.0f;
constexpr float kReviveCountdown = 5.0f;
constexpr float kActivationDelay = 1.0f;

Vector3 LocalPositionOf(const Ref<Transform>& element) {
  const Transform* t = element.Get();
  return t != nullptr ? t->LocalPosition() : Vector3{};
}

void Place(const Ref<Transform>& element, Vector3 position) {
  if (Transform* t = element.Get()) t->SetLocalPosition(position);
}

void Show(const Ref<Transform>& element, bool shown) {
  if (Transform* t = element.Get()) t->GetGameObject().SetActive(shown);
}

}  // namespace

void LosePanel::Awake() {
  // The homes and the scale have to be read before the parts are moved below; read afterwards, the
  // slides would end off screen and the revive panel would stay at zero size.
  _tryAgainTextPos = LocalPositionOf(_tryAgainText);
  _reviveButtonPos = LocalPositionOf(_reviveButton);
  _retryButtonPos = LocalPositionOf(_retryButton);
  _skipButtonPos = LocalPositionOf(_skipButton);
  if (Transform* panel = _revivePanel.Get()) _revivePanelScale = panel->LocalScale();

  if (Image* background = _loseBackground.Get()) background->Color = Color{0.0f, 0.0f, 0.0f, 0.0f};
  Place(_tryAgainText, _tryAgainTextPos + kAbove);
  if (Transform* panel = _revivePanel.Get()) panel->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
  Place(_reviveButton, _reviveButtonPos + kBelow);
  Place(_retryButton, _retryButtonPos + kBelow);
  Place(_skipButton, _skipButtonPos + kBelow);
}

void LosePanel::LateUpdate() {
  Text* counter = _reviveCounter.Get();
  const Image* filler = _reviveFiller.Get();
  if (counter == nullptr || filler == nullptr) return;
  const float left = filler->FillAmount() * kReviveCountdown;
  // Rounds up, so a fill of 0.5 leaves 2.5 s and shows 3. Taking off a thousandth first keeps a
  // hair over a whole second from jumping up: 4.0004 still shows 4, not 5. At a thousandth or less
  // the label is blank.
  counter->SetText(left > 1e-3f ? std::to_string(static_cast<int>(std::ceil(left - 1e-3f)))
                                : std::string());
}

void LosePanel::UpdateLosePanel() {
  // A new number makes callbacks from earlier openings stale, so both buttons can start free here.
  ++_opening;
  _reviveWaiting = false;
  _skipWaiting = false;

  if (Image* background = _loseBackground.Get()) background->SetEnabled(true);
  Show(_reviveButton, true);
  Show(_retryButton, true);
  Show(_tryAgainText, true);
  Show(_skipButton, true);

  StartRoutine(LerpFunctions::ChangeImageAlpha(_loseBackground, kBackgroundAlpha, kSlideTime));
  StartRoutine(LerpFunctions::LocalSmoothMovement(_tryAgainText, _tryAgainTextPos, kSlideTime));
  StartRoutine(LerpFunctions::LocalSmoothMovement(_reviveButton, _reviveButtonPos, kSlideTime));
  StartRoutine(LerpFunctions::LocalSmoothMovement(_skipButton, _skipButtonPos, kSlideTime));
  StartRoutine(LerpFunctions::LocalScale(_revivePanel, _revivePanelScale, kSlideTime));
  StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(kRetryDelay, _retryButton,
                                                           _retryButtonPos, kSlideTime));

  // This comes after the general showing above, which turns the revive button on again at each
  // opening. A fill of 0 also makes LateUpdate keep the counter blank.
  if (_reviveWasUsed) {
    Show(_reviveButton, false);
    Show(_revivePanel, false);
    if (Text* counter = _reviveCounter.Get()) counter->SetText("");
    if (Image* filler = _reviveFiller.Get()) filler->SetFillAmount(0.0f);
  } else {
    // Only a picture of the time running out: the offer stays open when it reaches 0.
    if (Image* filler = _reviveFiller.Get()) filler->SetFillAmount(1.0f);
    StartRoutine(LerpFunctions::SmoothFillerAmount(_reviveFiller, 1.0f, 0.0f, kReviveCountdown));
  }
}

void LosePanel::ReviveButtonClick() {
  if (_reviveWaiting || _leaving || _reviveWasUsed) return;
  _reviveWaiting = true;
  // The screen may be gone (scene changed) when the result comes.
  Ref<LosePanel> self(this);
  const std::int32_t opening = _opening;
  Services::Ads().ShowRewardedVideo("Revive", [self, opening](bool watched) {
    LosePanel* panel = self.Get();
    if (panel == nullptr) return;
    // A video from opening 1 that ends in opening 2 finds 1 against 2 and leaves the flag alone,
    // yet if watched it still goes to GrantRevive.
    if (panel->_opening == opening) panel->_reviveWaiting = false;
    if (watched) panel->GrantRevive();
  });
}

void LosePanel::GrantRevive() {
  // Asked again here because a retry or a granted skip may have come while the video ran.
  if (_leaving || _reviveWasUsed) return;
  _reviveWasUsed = true;
  // The screen closes, but a skip video still running keeps its own result: watched to the
  // end, it skips the level all the same.
  if (GameController* controller = GameController::Instance.Get()) controller->Revive();
  if (Image* background = _loseBackground.Get()) background->SetEnabled(false);
  Show(_reviveButton, false);
  Show(_retryButton, false);
  Show(_revivePanel, false);
  Show(_tryAgainText, false);
  Show(_skipButton, false);
}

void LosePanel::SkipButtonClick() {
  if (_skipWaiting || _leaving) return;
  _skipWaiting = true;
  Ref<LosePanel> self(this);
  const std::int32_t opening = _opening;
  Services::Ads().ShowRewardedVideo("Skip", [self, opening](bool watched) {
    LosePanel* panel = self.Get();
    if (panel == nullptr) return;
    if (panel->_opening == opening) panel->_skipWaiting = false;
    if (watched) panel->GrantSkip();
  });
}

void LosePanel::GrantSkip() {
  // Only leaving blocks a skip; a used revive does not.
  if (_leaving) return;
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  // Without the manager there is no next level to go to.
  if (global == nullptr) return;
  _leaving = true;
  // The level is raised before the scene name is asked for, so the manager already holds the new
  // number, and it is written to Prefs before the load begins.
  global->SetLevel(SaturatingAdd(global->Level(), 1));
  Prefs::SetInt("Level", global->Level());
  Prefs::Checkpoint();
  asyncOperation = SceneManager::LoadSceneAsync(global->GetNextSceneName());
  // Holds the loaded scene back until LoadScene lets it in, a second later.
  if (asyncOperation) asyncOperation->AllowSceneActivation = false;
  Invoke("LoadScene", kActivationDelay);
}

void LosePanel::LoadScene() {
  if (asyncOperation) asyncOperation->AllowSceneActivation = true;
}

void LosePanel::LoseButtonClick(bool isAuto) {
  // Two presses in one frame would count the loss twice before the reload.
  if (_leaving) return;
  _leaving = true;
  // A missing manager skips only the counting; the scene reloads all the same.
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) {
    Services::Ads().TrackLevelFail(global->Level(), "", "");
    global->DeathCount += 1;
  }
  if (isAuto) Services::Ads().ShowInterstitial("", false);
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

const GameObject* LosePanel::RetryButton() const {
  const Transform* button = _retryButton.Get();
  // ActiveInHierarchy also covers the parents, so a closed panel gives null even while the
  // button's own flag is on.
  return button != nullptr && button->GetGameObject().ActiveInHierarchy() ? &button->GetGameObject()
                                                                          : nullptr;
}

}  // namespace klonkeroo
