/*
 * Slides an offer up over a dimmed screen and starts the game once either button has answered it.
 * Awake has to run first, because it records the resting position both slides are measured from.
 * The two click handlers share one flag, hide the offer and schedule the same delayed start.
 */
#include "services/ChangeEnemySkinPopup.h"

#include "core/GameController.h"
#include "platform/ui/Image.h"
#include "screens/PopupParts.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kBelow{0.0f, -3000.0f, 0.0f};
constexpr float kStartAfter = 0.3f;

}  // namespace

// On waking, not on start: the HUD activates the offer and opens it in the same call, before
// any Start would run.
void ChangeEnemySkinPopup::Awake() {
  if (Image* dimmer = _blackBackground.Get()) dimmer->Color = Color{0, 0, 0, 0};
  _popupPanelPos = popup::HomeOf(_popupPanel);
}

void ChangeEnemySkinPopup::ShowHuggySkinPopup() {
  if (Image* dimmer = _blackBackground.Get()) dimmer->SetEnabled(true);
  // Moved down before it is shown, so the panel does not appear at its resting place first.
  popup::Place(_popupPanel, _popupPanelPos + kBelow);
  popup::Show(_popupPanel, true);
  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, 0.6f, 0.3f));
  popup::Slide(*this, _popupPanel, _popupPanelPos, 0.5f);
}

void ChangeEnemySkinPopup::HideHuggySkinPopup() {
  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, 0.0f, 0.3f));
  popup::Slide(*this, _popupPanel, _popupPanelPos + kBelow, 0.3f);
  // The slide and the fade take 0.3 s; the extra 0.1 s lets both finish before the object goes
  // off.
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), 0.4f));
}

void ChangeEnemySkinPopup::GetHuggySkinClick() {
  if (_answered) return;
  _answered = true;
  // Set ahead of the delayed StartGame, so the mode is already on when the level starts.
  if (GameController* controller = GameController::Instance.Get()) controller->EnableHuggyMode();
  HideHuggySkinPopup();
  Invoke("CallToStartGame", kStartAfter);
}

void ChangeEnemySkinPopup::CancelHuggySkinClick() {
  if (_answered) return;
  _answered = true;
  HideHuggySkinPopup();
  Invoke("CallToStartGame", kStartAfter);
}

void ChangeEnemySkinPopup::CallToStartGame() {
  if (GameController* controller = GameController::Instance.Get()) controller->StartGame();
}

}  // namespace klonkeroo
