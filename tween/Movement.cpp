// Movement routines: local and world positions, by duration, by distance and by game time.

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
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

// These four helpers build the read and write steps handed to Tween. Each lambda keeps its own
// copy of the Ref, since it still runs in frames after the function that made it has returned.
// None of them checks the Ref, so each must be paired with a liveness test such as Exists on the
// same transform.
auto PositionOf(Ref<Transform> t) {
  return [t] { return t->Position(); };
}
auto LocalPositionOf(Ref<Transform> t) {
  return [t] { return t->LocalPosition(); };
}
auto SetPositionOf(Ref<Transform> t) {
  return [t](const Vector3& p) { t->SetPosition(p); };
}
auto SetLocalPositionOf(Ref<Transform> t) {
  return [t](const Vector3& p) { t->SetLocalPosition(p); };
}

}  // namespace

Routine LerpFunctions::LocalSmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(Exists(transform), LocalPositionOf(transform), tween::DoubleSmoothTo(to),
               SetLocalPositionOf(transform), time);
}

// The parameters are taken by value so that the coroutine holds its own copies across the wait; a
// reference could dangle by then.
Routine LerpFunctions::LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform,
                                                    Vector3 to, float time) {
  co_await WaitForSeconds(delayTime);
  co_await LocalSmoothMovement(transform, to, time);
}

// Both Refs are tested because each step dereferences both. Only the end moves, the start stays
// fixed: at fraction 0.5 the shape gives 0.5, so from x = 0 a target at 10 gives 5, and one that
// has moved to 20 gives 10.
Routine LerpFunctions::SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to,
                                             float time) {
  // The end is read at every step: it follows a target that moves meanwhile.
  return Tween(
      [transform, to] { return transform && to; }, PositionOf(transform),
      [to](const Vector3& start, float f) { return tween::DoubleSmooth(start, to->Position(), f); },
      SetPositionOf(transform), time);
}

Routine LerpFunctions::SmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(Exists(transform), PositionOf(transform), tween::DoubleSmoothTo(to),
               SetPositionOf(transform), time);
}

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(Exists(transform), LocalPositionOf(transform), LinearTo(to),
               SetLocalPositionOf(transform), time);
}

Routine LerpFunctions::LocalLinearMovementWithDelay(Ref<Transform> transform, Vector3 to,
                                                    float time, float delayTime) {
  co_await WaitForSeconds(delayTime);
  // Three arguments pick the overload without `accuracy`; a fourth float here would be taken as
  // the accuracy and change how the tween ends.
  co_await LocalLinearMovement(transform, to, time);
}

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> transform, Vector3 to, float time,
                                           float /*accuracy*/) {
  return Tween(Exists(transform), LocalPositionOf(transform), LinearTo(to),
               SetLocalPositionOf(transform), time, TweenEnd::Settle);
}

Routine LerpFunctions::Throw(Ref<Transform> transform, Vector3 to, float time) {
  return Tween(Exists(transform), PositionOf(transform), LinearTo(to), SetPositionOf(transform),
               time);
}

Routine LerpFunctions::LinearMovementWithDelay(Ref<Transform> transform, Vector3 to, float time,
                                               float delayTime) {
  co_await WaitForSeconds(delayTime);
  co_await Tween(Exists(transform), PositionOf(transform), LinearTo(to), SetPositionOf(transform),
                 time, TweenEnd::Settle);
}

// Progress comes from the fraction, but the end is decided by the measured distance. From 0 to 10
// in steps of 0.1 with accuracy 1.5, it stops at 9 and never writes 10. An object already within
// `accuracy` is not written at all.
Routine LerpFunctions::lerpByTimeNotLocal(Ref<Transform> objectToMove, Vector3 targetPos,
                                          float time, float accuracy) {
  if (!objectToMove) co_return;
  const Vector3 startPos = objectToMove->Position();
  const float rate = Rate(time);
  float fraction = 0.0f;
  while (objectToMove && Vector3::Distance(objectToMove->Position(), targetPos) > accuracy) {
    fraction = Advance(fraction, rate);
    objectToMove->SetPosition(Linear(startPos, targetPos, fraction));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::smoothMoveByTime(Ref<Transform> objectToMove, Vector3 end_pos, float time) {
  if (!objectToMove) co_return;
  // Kept in double until the elapsed time has been divided: near 100000 s a float can only step by
  // about 0.008 s.
  const double startime = Time::GameTimeExact();
  const Vector3 startPos = objectToMove->LocalPosition();
  const Vector3 direction = end_pos - startPos;
  while (objectToMove) {
    // From the clock, not from summed deltas. A time of 0 or less is over before it starts
    // (dividing by it would give no number, or run backwards for ever).
    const float fraction =
        time > 0.0f ? static_cast<float>((Time::GameTimeExact() - startime) / time) : 1.0f;
    // A squared length under 1e-10 means within 0.00001 units of the end.
    const bool arrived = (objectToMove->LocalPosition() - end_pos).SqrMagnitude() < 1e-10f;
    // Tested before the write, so fraction 1 is never applied: with a time of 1 and frames of
    // 0.25, the last position written is three quarters of the way. The negated comparison also
    // ends the routine on a NaN.
    if (arrived || !(fraction < 1.0f)) co_return;
    objectToMove->SetLocalPosition(startPos + direction * fraction);
    co_await WaitForNextFrame{};
  }
}

// No start is kept; each step begins from the current position. With speed 0.5 and accuracy 1, a
// distance of 8 becomes 4, 2, then 1, and the loop ends. A speed of 0 gets no closer, so it would
// run as long as the object exists.
Routine LerpFunctions::smoothMove(Ref<Transform> objectToMove, Vector3 targetPos, float speed,
                                  float accuracy) {
  while (objectToMove && Vector3::Distance(objectToMove->LocalPosition(), targetPos) > accuracy) {
    objectToMove->SetLocalPosition(Linear(objectToMove->LocalPosition(), targetPos, speed));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::HideDetailWithDelay(Ref<GameObject> detail, float deltaY, float time,
                                           float delayTime) {
  co_await WaitForSeconds(delayTime);
  // The object may have gone during the delay, and the components are touched before Tween makes
  // its own check.
  if (!detail) co_return;
  // Out of the physics world first, so the lift pushes nothing and nothing pushes back.
  if (Collider* collider = detail->GetComponent<Collider>()) collider->SetEnabled(false);
  if (Rigidbody* body = detail->GetComponent<Rigidbody>()) body->IsKinematic = true;
  // The end depends on the height found after the wait, so the shape derives it from `start`
  // instead of using LinearTo. From y = 2 with `deltaY` 3, fraction 0.5 gives 3.5.
  co_await Tween(
      Exists(detail), [detail] { return detail->GetTransform().Position(); },
      [deltaY](const Vector3& start, float f) {
        return Linear(start, start + Vector3{0.0f, deltaY, 0.0f}, f);
      },
      [detail](const Vector3& p) { detail->GetTransform().SetPosition(p); }, time,
      TweenEnd::Settle);
}

}  // namespace klonkeroo
