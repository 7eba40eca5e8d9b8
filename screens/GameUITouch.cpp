// Touch input of play: press, hold and release on the control panel, turned into calls on the
// level controller in control units of 0.6 % of the screen width.

#include "core/GameController.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kUnitOfWidth = 0.006f;
constexpr float kReferenceHeight = 1920.0f;

float ControlUnit() {
  return static_cast<float>(Screen::Width()) * kUnitOfWidth;
}

Vector3 PointerNow() {
  const Vector2 p = Input::PointerPosition();
  return Vector3{p.x, p.y, 0.0f};
}

}  // namespace

Vector3 GameUI::PressDelta(Vector2 pointer) const {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  const float unit = ControlUnit();
  // Heights are measured in pixels of the 1920-pixel portrait reference, so the aiming centre
  // sits as far below the middle, in proportion, on every screen. (Shrinking them once more on
  // screens under 1920 pixels, rather than scaling them up, would put the centre below the
  // bottom of a small window and aim every press at the sky.)
  const float scale = height / kReferenceHeight;
  const float y0 = pointer.y - height * 0.5f;
  const float y1 = y0 / scale;
  const Vector3& zone = _controlHelperZonePos;
  return Vector3{(pointer.x - width * 0.5f - zone.x) / unit,
                 (y1 - zone.y + static_cast<float>(_batHeigthKoef)) / unit, (0.0f - zone.z) / unit};
}

Vector2 GameUI::PointerForAim(float yaw, float pitch) const {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  const float unit = ControlUnit();
  const Vector3& zone = _controlHelperZonePos;
  return Vector2{width * 0.5f + zone.x + yaw * unit,
                 height * 0.5f + (zone.y - static_cast<float>(_batHeigthKoef) + pitch * unit) *
                                     (height / kReferenceHeight)};
}

void GameUI::StartHolding() {
  if (_isPopUpShowed) return;
  _startMousePos = PointerNow();
  _isPlayerHolding = true;
  const Vector3 startDelta = PressDelta(Input::PointerPosition());
  if (GameController* controller = GameController::Instance.Get())
    controller->StartControl(startDelta);
}

void GameUI::Update() {
  if (_isPopUpShowed || !_isPlayerHolding) return;
  Player* player = Player::Instance.Get();
  if (player != nullptr && player->Weapon == WeaponMode::Bat) {
    const Vector3 p = PointerNow();
    const float unit = ControlUnit();
    const Vector3 delta = (p - _startMousePos) * (1.0f / unit);
    if (GameController* controller = GameController::Instance.Get())
      controller->MoveControl(delta, p);
  }
  // The start tap lands on the start panel, so the control panel never hears its release.
  if (_isFirstSwipe && Input::PointerReleasedThisFrame()) {
    _isFirstSwipe = false;
    FinishHolding();
  }
}

void GameUI::FinishHolding() {
  // Without a hold running (the end of the level let go of it) a release ends no play, and
  // passing it on would put the ended level back in play.
  if (_isPopUpShowed || !_isPlayerHolding) return;
  _isPlayerHolding = false;
  if (GameController* controller = GameController::Instance.Get())
    controller->FinishControl(PointerNow());
}

void GameUI::LetGoOfPlay() {
  // A finger still down when the level ends belongs to the play that ended; its release comes
  // on the end screen, and the control panel reports it all the same.
  _isPlayerHolding = false;
}

void GameUI::ChangeControlStatus(bool status, float delay) {
  StartRoutine(LerpFunctions::ChangeRaycastImage(_controlCameraPanel, status, delay));
}

}  // namespace klonkeroo
