// Rotation routines: Euler angles angle-wise or as plain numbers, a full turn, and an orbit.

#include <cmath>

#include "platform/objects/Transform.h"
#include "tween/LerpFunctions.h"
#include "tween/TweenShapes.h"

namespace klonkeroo {

using tween::Advance;
using tween::Exists;
using tween::Linear;
using tween::Rate;
using tween::Tween;
using tween::TweenEnd;

Routine LerpFunctions::RotateEuler(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(
      Exists(transform), [transform] { return transform->EulerAngles(); }, tween::AngleWiseTo(to),
      [transform](const Vector3& e) { transform->SetEulerAngles(e); }, time, TweenEnd::Linger);
}

Routine LerpFunctions::RotateLocalEuler(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(
      Exists(transform), [transform] { return transform->LocalEulerAngles(); },
      tween::AngleWiseTo(to), [transform](const Vector3& e) { transform->SetLocalEulerAngles(e); },
      time, TweenEnd::Linger);
}

Routine LerpFunctions::RotateEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate,
                                        float time, float delay) {
  co_await WaitForSeconds(delay);
  co_await RotateEuler(objectToRotate, targetRotate, time);
}

Routine LerpFunctions::RotateLocalEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate,
                                             float time, float delay) {
  co_await WaitForSeconds(delay);
  co_await RotateLocalEuler(objectToRotate, targetRotate, time);
}

Routine LerpFunctions::rotateByTime(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                    float accuracy) {
  if (!objectToRotate) co_return;
  const Vector3 startRotate = objectToRotate->EulerAngles();
  const float rate = Rate(time);
  float fraction = 0.0f;
  // The 0.999 limit ends it even when the angles read back never come within `accuracy`
  // (an accuracy of 0, or a target outside [0, 360)).
  while (objectToRotate &&
         Vector3::Distance(objectToRotate->EulerAngles(), targetRotate) > accuracy &&
         fraction < 0.999f) {
    fraction = Advance(fraction, rate);
    objectToRotate->SetEulerAngles(Linear(startRotate, targetRotate, fraction));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::rotateLocalEulerByTime(Ref<Transform> objectToRotate, Vector3 targetRotate,
                                              float time, float accuracy) {
  if (!objectToRotate) co_return;
  const Vector3 startRotate = objectToRotate->LocalEulerAngles();
  const float rate = Rate(time);
  float fraction = 0.0f;
  while (objectToRotate &&
         Vector3::Distance(objectToRotate->LocalEulerAngles(), targetRotate) > accuracy &&
         fraction < 0.999f) {
    fraction = Advance(fraction, rate);
    objectToRotate->SetLocalEulerAngles(Linear(startRotate, targetRotate, fraction));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::RotateLocalEulerWithDelay(Ref<Transform> objectToRotate,
                                                 Vector3 targetRotate, float time, float delayTime,
                                                 float accuracy) {
  co_await WaitForSeconds(delayTime);
  co_await rotateLocalEulerByTime(objectToRotate, targetRotate, time, accuracy);
}

Routine LerpFunctions::Rotate(Ref<Transform> obj, float duration) {
  if (!obj) co_return;
  const Vector3 start = obj->EulerAngles();
  const float startRotation = start.x;
  const float endRotation = startRotation + 360.0f;
  // The other two angles are the ones the turn started with. Read back from the rotation they
  // flip by 180 while the x angle is past the vertical (the same rotation has two Euler
  // triples), and writing the flipped pair with the next x would shake the turn back and forth.
  const float keptY = start.y;
  const float keptZ = start.z;
  // A turn of no time makes no turn at all.
  if (!(duration > 0.0f)) co_return;
  co_await Tween(
      Exists(obj), [startRotation] { return startRotation; },
      [endRotation](float from, float f) {
        return std::fmod(Linear(from, endRotation, f), 360.0f);
      },
      [obj, keptY, keptZ](float angle) {
        obj->SetEulerAngles({angle, keptY, keptZ});
      },
      duration);
}

Routine LerpFunctions::RotateAroundObject(Ref<Transform> cameraTransform,
                                          Ref<Transform> centerTransform, float time) {
  const float rate = Rate(time);
  for (float fraction = 0.0f; fraction <= 1.0f;) {
    if (!cameraTransform || !centerTransform) co_return;
    // The share of the half turn this step makes; a time of 0 makes all of it at once.
    const float share = std::isinf(rate) ? 1.0f : Time::DeltaTime() * rate;
    fraction = Advance(fraction, rate);
    cameraTransform->RotateAround(centerTransform->Position(), Vector3{0.0f, -1.0f, 0.0f},
                                  -180.0f * share);
    co_await WaitForNextFrame{};
  }
}

}  // namespace klonkeroo
