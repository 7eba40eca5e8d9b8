// Movement routines: local and world positions, by duration, by distance and by game time.

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tween/LerpFunctions.h"
#include "tween/TweenShapes.h"

namespace klonkeroo {

using tween::Advance;
using tween::Linear;
using tween::Rate;

Routine LerpFunctions::LocalSmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
  if (!transform) co_return;
  const Vector3 from = transform->LocalPosition();
  const float mn = Rate(time);
  for (float t = 0.0f; t < 1.0f;) {
    if (!transform) co_return;
    t = Advance(t, mn);
    transform->SetLocalPosition(tween::DoubleSmooth(from, to, t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform,
                                                    Vector3 to, float time) {
  co_await WaitForSeconds(delayTime);
  co_await LocalSmoothMovement(transform, to, time);
}

Routine LerpFunctions::SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to,
                                             float time) {
  if (!transform || !to) co_return;
  const Vector3 from = transform->Position();
  const float mn = Rate(time);
  for (float t = 0.0f; t < 1.0f;) {
    if (!transform || !to) co_return;
    t = Advance(t, mn);
    transform->SetPosition(tween::DoubleSmooth(from, to->Position(), t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::SmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
  if (!transform) co_return;
  const Vector3 from = transform->Position();
  const float mn = Rate(time);
  for (float t = 0.0f; t < 1.0f;) {
    if (!transform) co_return;
    t = Advance(t, mn);
    transform->SetPosition(tween::DoubleSmooth(from, to, t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> transform, Vector3 to, float time) {
  if (!transform) co_return;
  const Vector3 from = transform->LocalPosition();
  const float mn = Rate(time);
  for (float t = 0.0f; t < 1.0f;) {
    if (!transform) co_return;
    t = Advance(t, mn);
    transform->SetLocalPosition(Linear(from, to, t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::LocalLinearMovementWithDelay(Ref<Transform> transform, Vector3 to,
                                                    float time, float delayTime) {
  co_await WaitForSeconds(delayTime);
  co_await LocalLinearMovement(transform, to, time);
}

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> objectToMove, Vector3 targetPos,
                                           float time, float /*accuracy*/) {
  if (!objectToMove) co_return;
  const Vector3 startPos = objectToMove->LocalPosition();
  const float multiplier = Rate(time);
  for (float ratio = 0.0f; ratio < 1.0f;) {
    if (!objectToMove) co_return;
    ratio = Advance(ratio, multiplier);
    objectToMove->SetLocalPosition(Linear(startPos, targetPos, ratio));
    co_await WaitForNextFrame{};
  }
  if (objectToMove) objectToMove->SetLocalPosition(targetPos);
}

Routine LerpFunctions::Throw(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
  if (!objectToMove) co_return;
  const Vector3 startPos = objectToMove->Position();
  const float mn = Rate(time);
  for (float t = 0.0f; t < 1.0f;) {
    if (!objectToMove) co_return;
    t = Advance(t, mn);
    objectToMove->SetPosition(Linear(startPos, targetPos, t));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::LinearMovementWithDelay(Ref<Transform> objectToMove, Vector3 targetPos,
                                               float time, float delayTime) {
  co_await WaitForSeconds(delayTime);
  if (!objectToMove) co_return;
  const Vector3 startPos = objectToMove->Position();
  const float multiplier = Rate(time);
  for (float ratio = 0.0f; ratio < 1.0f;) {
    if (!objectToMove) co_return;
    ratio = Advance(ratio, multiplier);
    objectToMove->SetPosition(Linear(startPos, targetPos, ratio));
    co_await WaitForNextFrame{};
  }
  if (objectToMove) objectToMove->SetPosition(targetPos);
}

Routine LerpFunctions::lerpByTimeNotLocal(Ref<Transform> objectToMove, Vector3 targetPos,
                                          float time, float accuracy) {
  if (!objectToMove) co_return;
  const Vector3 startPos = objectToMove->Position();
  const float multiplier = Rate(time);
  float ratio = 0.0f;
  while (objectToMove && Vector3::Distance(objectToMove->Position(), targetPos) > accuracy) {
    ratio = Advance(ratio, multiplier);
    objectToMove->SetPosition(Linear(startPos, targetPos, ratio));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::smoothMoveByTime(Ref<Transform> objectToMove, Vector3 end_pos, float time) {
  if (!objectToMove) co_return;
  const double startime = Time::GameTimeExact();
  const Vector3 startPos = objectToMove->LocalPosition();
  const Vector3 direction = end_pos - startPos;
  while (objectToMove) {
    // From the clock, not from summed deltas. A time of 0 or less is over before it starts
    // (dividing by it would give no number, or run backwards for ever).
    const float fraction =
        time > 0.0f ? static_cast<float>((Time::GameTimeExact() - startime) / time) : 1.0f;
    const bool arrived = (objectToMove->LocalPosition() - end_pos).SqrMagnitude() < 1e-10f;
    if (arrived || !(fraction < 1.0f)) co_return;
    objectToMove->SetLocalPosition(startPos + direction * fraction);
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::smoothMove(Ref<Transform> objectToMove, Vector3 targetPos, float speed,
                                  float accuracy) {
  while (objectToMove &&
         Vector3::Distance(objectToMove->LocalPosition(), targetPos) > accuracy) {
    objectToMove->SetLocalPosition(Linear(objectToMove->LocalPosition(), targetPos, speed));
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::HideDetailWithDelay(Ref<GameObject> objectToMove, float deltaY, float time,
                                           float delayTime) {
  co_await WaitForSeconds(delayTime);
  if (!objectToMove) co_return;
  // Out of the physics world first, so the lift pushes nothing and nothing pushes back.
  if (Collider* collider = objectToMove->GetComponent<Collider>()) collider->SetEnabled(false);
  if (Rigidbody* body = objectToMove->GetComponent<Rigidbody>()) body->IsKinematic = true;
  const Vector3 startPos = objectToMove->GetTransform().Position();
  const Vector3 endPos = startPos + Vector3{0.0f, deltaY, 0.0f};
  const float multiplier = Rate(time);
  for (float ratio = 0.0f; ratio < 1.0f;) {
    if (!objectToMove) co_return;
    ratio = Advance(ratio, multiplier);
    objectToMove->GetTransform().SetPosition(Linear(startPos, endPos, ratio));
    co_await WaitForNextFrame{};
  }
  if (objectToMove) objectToMove->GetTransform().SetPosition(endPos);
}

}  // namespace klonkeroo
