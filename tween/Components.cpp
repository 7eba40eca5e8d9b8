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
  const float rate = Rate(time);
  float fraction = 0.0f;
  while (target && std::fabs(end - (*target).*value) > 0.01f) {
    fraction = Advance(fraction, rate);
    (*target).*value = Linear(from, end, fraction);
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
  const auto setGain = [camera](float gain) { camera->AmplitudeGain = gain; };
  co_await Tween(
      Exists(camera), [] { return 0.0f; }, LinearTo(intensity), setGain, time * 0.5f,
      TweenEnd::Linger);
  // The fall starts in the step the rise ends, so the peak is held for no extra frame.
  co_await Tween(
      Exists(camera), [intensity] { return intensity; }, LinearTo(0.0f), setGain, time * 0.5f,
      TweenEnd::Linger);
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
  // The animator is looked up anew at every step: it or its object may be gone by then.
  const auto animator = [t] { return t ? t->GetComponent<Animator>() : nullptr; };
  return Tween([animator] { return animator() != nullptr; },
               [animator] { return animator()->Speed; }, LinearTo(to),
               [animator](float speed) { animator()->Speed = speed; }, time, TweenEnd::Linger);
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
