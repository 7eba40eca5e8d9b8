// Routines on single values of other components: camera lens and shake, sound volume, path
// speed, blend shapes, animator speed and a body's velocities.

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraNoise.h"
#include "platform/objects/GameObject.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tween/LerpFunctions.h"
#include "tween/TweenShapes.h"

namespace klonkeroo {

using tween::Advance;
using tween::Exists;
using tween::Linear;
using tween::LinearTo;
using tween::Rate;
using tween::Tween;
using tween::TweenEnd;

namespace {

// `value` of `target` linear from its value at the first step to `end`, while it differs from
// `end` by more than 0.01.
template <class Target>
Routine FloatTo(Ref<Target> target, float Target::*value, float end, float time) {
  if (!target) co_return;
  const float from = (*target).*value;
  const float multiplier = Rate(time);
  float ratio = 0.0f;
  while (target && std::fabs(end - (*target).*value) > 0.01f) {
    ratio = Advance(ratio, multiplier);
    (*target).*value = Linear(from, end, ratio);
    co_await WaitForNextFrame{};
  }
}

}  // namespace

Routine LerpFunctions::SmoothCameraFOWDelay(Ref<Camera> camera, float targetFow, float time,
                                            float delayTime) {
  co_await WaitForSeconds(delayTime);
  co_await FloatTo(camera, &Camera::FieldOfView, targetFow, time);
}

Routine LerpFunctions::SmoothCameraOrthoSize(Ref<Camera> camera, float to, float time) {
  return FloatTo(camera, &Camera::OrthographicSize, to, time);
}

Routine LerpFunctions::SmoothCameraShake(Ref<CameraNoise> camera, float intensity, float time) {
  const float multiplier = Rate(time * 0.5f);
  float ratio = 0.0f;
  while (ratio <= 1.0f) {
    if (!camera) co_return;
    ratio = Advance(ratio, multiplier);
    camera->AmplitudeGain = Linear(0.0f, intensity, ratio);
    co_await WaitForNextFrame{};
  }
  // The fall starts in the step the rise ends, so the peak is held for no extra frame.
  ratio = 0.0f;
  while (ratio <= 1.0f) {
    if (!camera) co_return;
    ratio = Advance(ratio, multiplier);
    camera->AmplitudeGain = Linear(intensity, 0.0f, ratio);
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::smoothAudioFloat(Ref<AudioSource> start, float end, float time) {
  return FloatTo(start, &AudioSource::Volume, end, time);
}

Routine LerpFunctions::ChangeFollowerSpeed(Ref<PathFollower> spline, float to, float time,
                                           float delay) {
  co_await WaitForSeconds(delay);
  co_await Tween(
      Exists(spline), [spline] { return spline->Speed; }, LinearTo(to),
      [spline](float speed) { spline->Speed = speed; }, time, TweenEnd::Linger);
}

Routine LerpFunctions::ChangeBlendshape(Ref<SkinnedMeshRenderer> m, float from, float to,
                                        float time, float delay) {
  co_await WaitForSeconds(delay);
  // The weight jumps to `from` before the first step.
  auto start = [m, from] {
    m->SetBlendShapeWeight(0, from);
    return from;
  };
  co_await Tween(
      Exists(m), start, LinearTo(to), [m](float w) { m->SetBlendShapeWeight(0, w); }, time,
      TweenEnd::Linger);
}

Routine LerpFunctions::SmoothAnimatorSpeed(Ref<GameObject> t, float to, float time) {
  Animator* animator = t ? t->GetComponent<Animator>() : nullptr;
  if (animator == nullptr) co_return;
  const float from = animator->Speed;
  const float multiplier = Rate(time);
  for (float ratio = 0.0f; ratio <= 1.0f;) {
    animator = t ? t->GetComponent<Animator>() : nullptr;
    if (animator == nullptr) co_return;
    ratio = Advance(ratio, multiplier);
    animator->Speed = Linear(from, to, ratio);
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::SmoothDisableRigidbody(Ref<Rigidbody> t) {
  // Once a frame, not once a physics step: how fast it settles depends on the frame rate.
  for (int i = 0; i < 100; ++i) {
    if (!t) co_return;
    t->Velocity *= 0.95f;
    t->AngularVelocity *= 0.95f;
    co_await WaitForNextFrame{};
  }
}

}  // namespace klonkeroo
