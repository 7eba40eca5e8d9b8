/*
 * Offers a choice that ends the same way on either button: the panel slides out and
 * CallToStartGame follows through Invoke. _chosen lets the first press through and drops later
 * ones, while _rageGranted guards the reward, which may arrive by callback long after the press.
 * The object is turned off once the slides are done.
 */
#include "screens/RageModePopup.h"

#include "core/GameController.h"
#include "platform/engine/Services.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Image.h"
#include "screens/PopupParts.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kBelow{0.0f, -3000.0f, 0.0f};
constexpr float kDim = 0.6f;
constexpr float kStartAfter = 0.3f;

}  // namespace

void RageModePopup::Start() {
  // Starts fully clear, so the first showing has a fade from 0 up to 0.6.
  if (Image* background = _blackBackground.Get()) background->Color = Color{0, 0, 0, 0};
  _popupPanelPos = popup::HomeOf(_popupPanel);
}

void RageModePopup::ShowRageModePopup(bool rv) {
  _rv = rv;
  popup::Show(_adsIcon, rv);
  // The sprite is swapped only for the video offer; the free one keeps the scene's own.
  if (Image* button = _getButtonImage.Get(); button != nullptr && rv)
    button->Sprite = _getButtonRVColor;
  if (Image* background = _blackBackground.Get()) background->SetEnabled(true);
  popup::Place(_popupPanel, _popupPanelPos + kBelow);
  popup::Show(_popupPanel, true);
  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, kDim, 0.3f));
  popup::Slide(*this, _popupPanel, _popupPanelPos, 0.5f);
}

void RageModePopup::EnableRageModeClick() {
  if (_chosen) return;
  _chosen = true;
  if (_rv) {
    // The answer may come after the level started, or after the scene is gone: through a Ref.
    Services::Ads().ShowRewardedVideo("RageMode", [self = Ref<RageModePopup>(this)](bool success) {
      RageModePopup* offer = self.Get();
      if (success && offer != nullptr) offer->GrantRageMode();
    });
  } else {
    // The free use is spent at the press, before rage mode is switched on.
    Prefs::SetInt("RageUsed", 1);
    GrantRageMode();
  }
  HideRageModePopup();
  Invoke("CallToStartGame", kStartAfter);
}

void RageModePopup::GrantRageMode() {
  if (_rageGranted) return;
  _rageGranted = true;
  if (GameController* controller = GameController::Instance.Get()) controller->EnableRageMode();
}

void RageModePopup::CancelRageModeClick() {
  if (_chosen) return;
  _chosen = true;
  HideRageModePopup();
  Invoke("CallToStartGame", kStartAfter);
}

void RageModePopup::HideRageModePopup() {
  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, 0.0f, 0.3f));
  popup::Slide(*this, _popupPanel, _popupPanelPos + kBelow, 0.3f);
  // At 0.4 s both the 0.3 s slide and the 0.3 s wait for the start are over.
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), 0.4f));
}

void RageModePopup::CallToStartGame() {
  if (GameController* controller = GameController::Instance.Get()) controller->StartGame();
}

}  // namespace klonkeroo
