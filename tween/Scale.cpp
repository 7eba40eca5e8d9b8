// Scale routines: the local scale, by duration, from a given start or fraction, or by distance.

#include "platform/objects/Transform.h"
#include "tween/LerpFunctions.h"
#include "tween/TweenShapes.h"

namespace klonkeroo {

using tween::Advance;
using tween::Linear;
using tween::Rate;

Routine LerpFunctions::LocalScale(Ref<Transform> transform, Vector3 to, float time) {
  if (!transform) co_return;
  const Vector3 from = transform->LocalScale();
  const float mn = Rate(time);
  for (float t = 0.0f; t < 1.0f;) {
    if (!transform) co_return;
    t = Advance(t, mn);
    transform->SetLocalScale(Linear(from, to, t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::LocalScaleWithDelay(float delayTime, Ref<Transform> transform, Vector3 to,
                                           float time) {
  co_await WaitForSeconds(delayTime);
  co_await LocalScale(transform, to, time);
}

Routine LerpFunctions::LocalScaleContinueFrom(Ref<Transform> transform, Vector3 from, Vector3 to,
                                              float time, float done) {
  const float mn = Rate(time);
  for (float t = done; t < 1.0f;) {
    if (!transform) co_return;
    t = Advance(t, mn);
    transform->SetLocalScale(Linear(from, to, t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::ScaleFromToByTime(Ref<Transform> objectToScale, Vector3 fromScale,
                                         Vector3 targetScale, float time) {
  const float multiplier = Rate(time);
  for (float ratio = 0.0f; ratio <= 1.0f;) {
    if (!objectToScale) co_return;
    ratio = Advance(ratio, multiplier);
    objectToScale->SetLocalScale(Linear(fromScale, targetScale, ratio));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::scaleByTime(Ref<Transform> objectToScale, Vector3 targetScale, float time,
                                   float accuracy) {
  if (!objectToScale) co_return;
  const Vector3 startScale = objectToScale->LocalScale();
  const float multiplier = Rate(time);
  float ratio = 0.0f;
  while (objectToScale &&
         Vector3::Distance(objectToScale->LocalScale(), targetScale) > accuracy) {
    ratio = Advance(ratio, multiplier);
    objectToScale->SetLocalScale(Linear(startScale, targetScale, ratio));
    co_await WaitForNextFrame{};
  }
}

}  // namespace klonkeroo
