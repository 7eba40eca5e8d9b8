// The bat swing: the press sets where the hands aim, the drag turns them one degree per control
// unit, and each aim also places the hands so the bat sweeps sideways, rises and reaches forward.

#include <cmath>

#include "core/GameController.h"
#include "platform/math/Mathf.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "services/SoundManager.h"

namespace klonkeroo {

namespace {

// Angles past 270 are the same turn written as 360 minus it.
constexpr float kWrapped = 270.0f;
constexpr float kSwipeSpeedUp = 3.0f;
// A swing is heard once: the hands turning faster than this (degrees a second) whoosh, and the
// next whoosh waits until they have slowed below the second pace.
constexpr float kWhooshSpeed = 350.0f;
constexpr float kSwingSettled = 60.0f;

// Limits one aim angle to ±border, keeping the way it was written where it is within the limit.
float ClampAim(float angle, float border) {
  if (angle < 0.0f || angle > kWrapped) {
    const float limit = angle < 0.0f ? -border : 360.0f - border;
    if (angle < limit) angle = -border;
  } else if (angle > border) {
    angle = border;
  }
  return angle;
}

float Unwrapped(float angle) {
  return angle > kWrapped ? 360.0f - angle : angle;
}

// The shorter way round from one angle to another, in degrees (0..180).
float AngleBetween(float from, float to) {
  const float d = std::fmod(std::fabs(to - from), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

void Player::StartControl(Vector3 delta) {
  if (Weapon != WeaponMode::Bat) return;
  _startRotateHandsEuler = _defaultRotateHandsEuler + Vector3{-delta.y, delta.x, 0.0f};
  _startSwipeKoef = kSwipeSpeedUp;
  // The hands springing back to where a new press starts them is no swing of the player's.
  _swingDragged = false;
}

void Player::MoveControl(Vector3 delta, Vector3 /*mousePos*/) {
  if (Weapon != WeaponMode::Bat) return;
  _targetRotateHandsEuler = _startRotateHandsEuler + Vector3{-delta.y, delta.x, 0.0f};
  // Held still, the hands only spring back to the press; a drag (past a degree) is a swing.
  if (delta.SqrMagnitude() > 1.0f) _swingDragged = true;
  FixTargetAngle();
  UpdateTargetPosition();
}

void Player::FixTargetAngle() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr) return;
  float yaw = ClampAim(_targetRotateHandsEuler.y, controller->HandBorderAngleY);
  if (yaw >= 360.0f) yaw -= 360.0f;
  _targetRotateHandsEuler.y = yaw;
  _targetRotateHandsEuler.x = ClampAim(_targetRotateHandsEuler.x, controller->HandBorderAngleX);
}

void Player::UpdateTargetPosition() {
  const float pitch = Unwrapped(_targetRotateHandsEuler.x);
  const float yaw = Unwrapped(_targetRotateHandsEuler.y);
  const float side = yaw >= 0.0f ? 1.0f : -1.0f;
  _targetMoveHandsPos.x =
      side * std::fabs(yaw) * 0.0094f * (std::fabs(pitch) * 2.03f / 70.0f + 1.0f);
  _targetMoveHandsPos.y = pitch > 0.0f ? 0.0f : std::fabs(pitch) * 0.04857f;
  _targetMoveHandsPos.z = pitch * -0.0286f + 8.0f;
}

void Player::ChaseSwingTarget(float dt) {
  Transform* pivot = _rotatePoint.Get();
  GameController* controller = GameController::Instance.Get();
  if (pivot == nullptr || controller == nullptr) return;
  const float turn = controller->AngleSmoothness * dt * _startSwipeKoef;
  const Vector3 now = pivot->LocalEulerAngles();
  const Vector3 next{Mathf::LerpAngle(now.x, _targetRotateHandsEuler.x, turn),
                     Mathf::LerpAngle(now.y, _targetRotateHandsEuler.y, turn),
                     Mathf::LerpAngle(now.z, _targetRotateHandsEuler.z, turn)};
  pivot->SetLocalEulerAngles(next);
  HearSwing(std::hypot(AngleBetween(now.x, next.x), AngleBetween(now.y, next.y)), dt);
  const float move = Mathf::Clamp01(controller->MoveSmoothness * dt * _startSwipeKoef);
  pivot->SetLocalPosition(Vector3::Lerp(pivot->LocalPosition(), _targetMoveHandsPos, move));
  if (_startSwipeKoef > 1.0f) _startSwipeKoef -= dt;
}

void Player::HearSwing(float turnedDegrees, float dt) {
  if (dt <= 0.0f) return;
  const float speed = turnedDegrees / dt;
  if (!_swingHeard && _swingDragged && speed >= kWhooshSpeed) {
    _swingHeard = true;
    GameController* controller = GameController::Instance.Get();
    if (controller != nullptr && controller->Sound) {
      if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayWhoosh();
    }
  } else if (_swingHeard && speed < kSwingSettled) {
    _swingHeard = false;
  }
}

Vector3 Player::GetBatDirection() const {
  const Transform* pivot = _rotatePoint.Get();
  return pivot != nullptr ? pivot->LocalPosition() - _targetMoveHandsPos : Vector3{};
}

float Player::GetHorizontalDirection() const {
  const Transform* pivot = _rotatePoint.Get();
  return pivot != nullptr ? _targetMoveHandsPos.x - pivot->LocalPosition().x : 0.0f;
}

float Player::GetVerticalDirection() const {
  const Transform* pivot = _rotatePoint.Get();
  return pivot != nullptr ? _targetMoveHandsPos.y - pivot->LocalPosition().y : 0.0f;
}

}  // namespace klonkeroo
