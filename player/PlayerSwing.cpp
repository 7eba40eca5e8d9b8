// The bat swing: the press sets where the hands aim, the drag turns them one degree per control
// unit, and each aim also places the hands so the bat sweeps sideways, rises and reaches forward.
// A fast swing also throws the arms forward, so the bat reaches an enemy who stands far enough
// off to be seen whole; at rest the hands come back and the bat keeps clear of its face.

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "props/Explosive.h"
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
// The arms' throw: at this turning pace (degrees a second) and faster the hands reach
// kSwingLunge further forward (in the hands' units, 0.15 m each) and the wrists lay the bat
// kSwingTilt degrees flatter, its barrel forward at chest height, getting there at kReachOut
// of the whole way a second and coming back at kReachBack. A metre and a quarter in all.
constexpr float kFullReachPace = 240.0f;
constexpr float kSwingLunge = 5.0f;
constexpr float kSwingTilt = 30.0f;
constexpr float kReachOut = 30.0f;
constexpr float kReachBack = 3.0f;
// An enemy this far off (metres across the ground) is reached with the hands held in, one this
// far with the whole throw, and one between with as much of it as it takes.
constexpr float kNearReach = 1.9f;
constexpr float kFarReach = 2.8f;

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
  const float turned = std::hypot(AngleBetween(now.x, next.x), AngleBetween(now.y, next.y));
  HearSwing(turned, dt);
  const float move = Mathf::Clamp01(controller->MoveSmoothness * dt * _startSwipeKoef);
  const Vector3 hands = Vector3::Lerp(HandsAtRest(), _targetMoveHandsPos, move);
  ReachWithSwing(turned, dt);
  pivot->SetLocalPosition(hands + Vector3{0.0f, 0.0f, _swingLunge});
  if (_startSwipeKoef > 1.0f) _startSwipeKoef -= dt;
}

float Player::ReachFor() const {
  // The arms reach out only as far as what is to be struck: the enemy in front, or a ball flying
  // in nearer; one that has come close is struck by the bat held near, which a full throw of the
  // arms would sweep past.
  const Vector3 rig = GetTransform().Position();
  const auto across = [&](Vector3 at) {
    Vector3 apart = at - rig;
    apart.y = 0.0f;
    return apart.Magnitude();
  };
  float nearest = kFarReach;
  if (const Transform* target = _currentTarget.Get()) nearest = across(target->Position());
  if (World* world = World::Current()) {
    for (const GameObject* ball : world->FindObjectsWithTag("Ball")) {
      nearest = std::min(nearest, across(ball->GetTransform().Position()));
    }
    // A barrel waiting on the road is struck from where the ride stands before it, not reached
    // past: the way the bat crosses it says where it flies.
    for (const GameObject* barrel : world->FindObjectsWithTag("Explosive")) {
      const Explosive* explosive = barrel->GetComponent<Explosive>();
      if (explosive != nullptr && explosive->IsAlive())
        nearest = std::min(nearest, across(barrel->GetTransform().Position()));
    }
  }
  return Mathf::Clamp01((nearest - kNearReach) / (kFarReach - kNearReach));
}

void Player::ReachWithSwing(float turnedDegrees, float dt) {
  if (dt <= 0.0f) return;
  const float pace = Mathf::Clamp01(turnedDegrees / dt / kFullReachPace);
  // Only a swing looks for what it reaches; the hands at rest come back in.
  const float room = pace > 0.0f ? ReachFor() : 0.0f;
  const float wanted = std::min(pace, room);
  const float reach = _swingLunge / kSwingLunge;
  // Something coming close pulls the arms in as fast as they went out; the end of a swing lets
  // them come back slowly.
  const float back = reach > room ? kReachOut : kReachBack;
  const float next = wanted > reach ? std::min(wanted, reach + kReachOut * dt)
                                    : std::max(wanted, reach - back * dt);
  _swingLunge = next * kSwingLunge;
  TiltWrists(next * kSwingTilt);
}

void Player::DropSwingReach() {
  _swingLunge = 0.0f;
  TiltWrists(0.0f);
}

void Player::TiltWrists(float degrees) {
  // The grip's pose is the rig's own on bat levels: no hand animation plays there.
  if (Animator* grip = _handAnimator.Get()) {
    grip->GetTransform().SetLocalEulerAngles(Vector3{degrees, 0.0f, 0.0f});
  }
}

Vector3 Player::HandsAtRest() const {
  const Transform* pivot = _rotatePoint.Get();
  return pivot != nullptr ? pivot->LocalPosition() - Vector3{0.0f, 0.0f, _swingLunge} : Vector3{};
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

// The arms' throw forward is no part of the swing's direction: only the aim's way is.
Vector3 Player::GetBatDirection() const {
  return _rotatePoint.Get() != nullptr ? HandsAtRest() - _targetMoveHandsPos : Vector3{};
}

float Player::GetHorizontalDirection() const {
  return _rotatePoint.Get() != nullptr ? _targetMoveHandsPos.x - HandsAtRest().x : 0.0f;
}

float Player::GetVerticalDirection() const {
  return _rotatePoint.Get() != nullptr ? _targetMoveHandsPos.y - HandsAtRest().y : 0.0f;
}

}  // namespace klonkeroo
