// Scale routines: the local scale, by duration, from a given start or fraction, or by distance.

#include "platform/objects/Transform.h"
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

// The setter does not check the reference itself; it relies on the tween testing that the target
// exists right before each write.
auto SetLocalScaleOf(Ref<Transform> t) {
  return [t](const Vector3& s) { t->SetLocalScale(s); };
}

}  // namespace

Routine LerpFunctions::LocalScale(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(
      Exists(transform), [transform] { return transform->LocalScale(); }, LinearTo(to),
      SetLocalScaleOf(transform), time);
}

Routine LerpFunctions::LocalScaleWithDelay(float delayTime, Ref<Transform> transform, Vector3 to,
                                           float time) {
  co_await WaitForSeconds(delayTime);
  // The start scale is read only now, so a change made during the delay becomes the starting
  // point.
  co_await LocalScale(transform, to, time);
}

// `time` is the length of the whole way from 0 to 1, not of the rest: with done 0.25 and time 2 it
// runs about 1.5 seconds. A `done` of 1 or more writes nothing.
Routine LerpFunctions::LocalScaleContinueFrom(Ref<Transform> transform, Vector3 from, Vector3 to,
                                              float time, float done) {
  return Tween(
      Exists(transform), [from] { return from; }, LinearTo(to), SetLocalScaleOf(transform), time,
      TweenEnd::Arrive, done);
}

// The first value written is already one frame past `from`; `from` itself is not set.
Routine LerpFunctions::ScaleFromToByTime(Ref<Transform> transform, Vector3 from, Vector3 to,
                                         float time) {
  return Tween(
      Exists(transform), [from] { return from; }, LinearTo(to), SetLocalScaleOf(transform), time,
      TweenEnd::Linger);
}

Routine LerpFunctions::scaleByTime(Ref<Transform> objectToScale, Vector3 targetScale, float time,
                                   float accuracy) {
  if (!objectToScale) co_return;
  const Vector3 startScale = objectToScale->LocalScale();
  const float rate = Rate(time);
  float fraction = 0.0f;
  // The distance ends the loop, not the fraction. From 1 to 2 on one axis with an accuracy of 0.1,
  // it stops at about nine tenths of the time and leaves the scale there.
  while (objectToScale && Vector3::Distance(objectToScale->LocalScale(), targetScale) > accuracy) {
    fraction = Advance(fraction, rate);
    objectToScale->SetLocalScale(Linear(startScale, targetScale, fraction));
    co_await WaitForNextFrame{};
  }
}

}  // namespace klonkeroo
