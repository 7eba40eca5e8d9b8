// The barrel's flight: a ricochet leg to the side the swipe went, then (in easy mode) the leg
// to the target, each an arc in scaled time, so slow motion slows the barrel too.

#include "enemies/MathParabola.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "props/Explosive.h"

namespace klonkeroo {

namespace {

constexpr float kRicochetSpin = 2.0f;  // degrees a frame about each axis
constexpr float kTargetSpin = 3.0f;
// Degrees, so the separate part makes one full turn a second.
constexpr float kTurnsPerSecond = 360.0f;
constexpr float kEffectLifetime = 3.0f;

}  // namespace

// Starts one leg from the barrel's present place. With isRico the leg runs to a side point, left
// for a negative sign and right for zero or more, and Update decides what follows; otherwise it
// runs straight to the target.
void Explosive::FlyAway(bool isRico, float sign) {
  if (!_isAlive) return;
  _needToRichochet = isRico;
  _isFlying = true;
  _currentFlyingTime = 0.0f;
  _startFlyingPos = GetTransform().Position();
  if (isRico) {
    Transform* point = sign < 0 ? _ricochetLeftFlyPoint.Get() : _ricochetRightFlyPoint.Get();
    if (point != nullptr) {
      _ricochetFlyPos = point->Position();
      _targetFlyingPos = _ricochetFlyPos;
    }
    _totalFlyingTime = _ricoFlyDelay;
  } else {
    _totalFlyingTime = _targetFlyDelay;
  }
}

// Overwrites the target position stored by Start, so Update can fly this leg like a direct one;
// with no point for the direction the stored position stays.
void Explosive::FlyAwayMultiTarget() {
  if (!_isAlive) return;
  _isFlying = true;
  _currentFlyingTime = 0.0f;
  _totalFlyingTime = _targetFlyDelay;
  _startFlyingPos = GetTransform().Position();
  Transform* target = _flyDirection == DirectionType::Left    ? _targetPointLeft.Get()
                      : _flyDirection == DirectionType::Right ? _targetPointRight.Get()
                                                              : _targetPointForward.Get();
  if (target != nullptr) _targetFlyPointPosition = target->Position();
}

void Explosive::Update() {
  if (!_isFlying) return;
  _currentFlyingTime += Time::DeltaTime();
  // A leg of no length ends at its first frame, at its end point.
  const float t = _totalFlyingTime > 0.0f ? _currentFlyingTime / _totalFlyingTime : 1.0f;
  if (_needToRichochet) {
    GetTransform().SetPosition(
        MathParabola::Parabola(_startFlyingPos, _ricochetFlyPos, _ricoFlyHeight, t));
    Spin(kRicochetSpin);
  } else {
    GetTransform().SetPosition(
        MathParabola::Parabola(_startFlyingPos, _targetFlyPointPosition, _targetFlyHeight, t));
    Spin(kTargetSpin);
  }
  // The leg ends at the first frame whose summed time reaches its length, so t can pass 1: 0.64 of
  // 0.6 gives about 1.07.
  if (_currentFlyingTime < _totalFlyingTime) return;
  if (!_needToRichochet) {
    _isFlying = false;
    Boom(true);
  } else if (!IsEasyMode) {
    // Without easy mode a wrong swipe ends here: the barrel goes off at the end of the ricochet
    // leg and harms none of its listed victims.
    _isFlying = false;
    Boom(false);
  } else {
    LandRicochet();
  }
}

void Explosive::Spin(float degreesPerFrame) {
  if (_hasWhatToRotate) {
    if (Transform* part = _whatToRotate.Get()) {
      Vector3 euler = part->LocalEulerAngles();
      euler.y += kTurnsPerSecond * Time::DeltaTime();
      part->SetLocalEulerAngles(euler);
    }
    // Returns even when the part is gone, so the barrel itself does not start turning in its
    // place.
    return;
  }
  Transform& self = GetTransform();
  self.SetEulerAngles(self.EulerAngles() +
                      Vector3{degreesPerFrame, degreesPerFrame, degreesPerFrame});
}

// Starts the second leg from where the barrel is now, with the clock at zero. Its end point in
// Update is _targetFlyPointPosition, and clearing _needToRichochet is what makes Update use it and
// call Boom(true) at the end.
void Explosive::LandRicochet() {
  _needToRichochet = false;
  _currentFlyingTime = 0.0f;
  _totalFlyingTime = _targetFlyDelay;
  _startFlyingPos = GetTransform().Position();
  if (Player* player = Player::Instance.Get()) player->TryToEnableSlowMotion();
  if (Transform* target = _targetFlyPoint.Get()) _targetFlyingPos = target->Position();
  if (!_ricochetParticle) return;
  if (GameObject* effect = Pool::Spawn(_ricochetParticle, GetTransform().Position(),
                                       Quaternion::Identity(), kEffectLifetime)) {
    effect->GetTransform().SetParent(nullptr, true);
    if (ParticleSystem* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
  }
}

}  // namespace klonkeroo
