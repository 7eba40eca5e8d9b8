#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraNoise.h"
#include "platform/math/Quaternion.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

void VirtualCamera::SetLookAt(Transform* target) {
  _lookAt = Ref<Transform>(target);
}

void VirtualCamera::ClearLookAt() {
  _lookAt.Reset();
}

Transform* VirtualCamera::LookAt() const {
  return _lookAt.Get();
}

namespace {

// Degrees of turn at an amplitude gain of 1, and the noise's base rate in turns a second.
constexpr float kShakeDegrees = 0.8f;
constexpr float kShakeRate = 9.0f;

// Smooth noise in [-1, 1]: sines at unrelated rates, so the shake never looks like a wobble.
float Noise(float t, float seed) {
  return 0.5f * std::sin(t * 6.2832f + seed) + 0.3f * std::sin(t * 11.17f + seed * 2.3f) +
         0.2f * std::sin(t * 23.41f + seed * 4.1f);
}

}  // namespace

void VirtualCamera::LateUpdate() {
  Transform& self = GetTransform();
  // Last frame's shake out, so the aim below starts from where the camera truly looks.
  if (!(_shake == Quaternion::Identity())) self.SetRotation(self.Rotation() * _shake.Inverse());
  _shake = Quaternion::Identity();
  TurnToTarget();
  const CameraNoise* noise = GetComponent<CameraNoise>();
  if (noise == nullptr || !(noise->AmplitudeGain > 0.0f)) return;
  _noiseClock += Time::UnscaledDeltaTime() * kShakeRate * std::max(noise->FrequencyGain, 0.0f);
  const float degrees = kShakeDegrees * noise->AmplitudeGain;
  _shake =
      Quaternion::Euler({Noise(_noiseClock, 0.0f) * degrees, Noise(_noiseClock, 1.7f) * degrees,
                         Noise(_noiseClock, 3.1f) * degrees * 0.5f});
  self.SetRotation(self.Rotation() * _shake);
}

void VirtualCamera::TurnToTarget() {
  const Transform* target = _lookAt.Get();
  if (target == nullptr) return;
  Transform& self = GetTransform();
  const Vector3 direction = target->Position() - self.Position();
  // A target where the camera stands gives no direction to face: hold the current one.
  if (direction.SqrMagnitude() < 1e-12f) return;
  const Quaternion goal = Quaternion::LookRotation(direction, Vector3::Up());
  if (TurnSmoothness <= 0.0f) {
    self.SetRotation(goal);
    return;
  }
  const float share = 1.0f - std::exp(-TurnSmoothness * Time::DeltaTime());
  self.SetRotation(Quaternion::Slerp(self.Rotation(), goal, share));
}

}  // namespace klonkeroo
