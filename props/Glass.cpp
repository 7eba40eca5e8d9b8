/*
 * Decides which contacts break the pane, then breaks it once through Destroy. The trigger,
 * collision and DestroySignal paths check _isBroken and set it before they call Destroy; Destroy
 * itself does not look at it, so a new caller must do the same. Destroy swaps the whole model for
 * its pieces, gives each shard a velocity from ShardVelocity, lets resting bodies go and starts
 * the listed enemies.
 */
#include "props/Glass.h"

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "props/PropActions.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kShardPush = 22.0f;
constexpr float kShardLift = 5.0f;
// Shards nearer than this to the blow fly as if this far (at most 88 m/s): the push grows without
// bound towards the blow, and a shard at thousands of metres a second tunnels out of the level.
constexpr float kNearestShard = 0.5f;
constexpr float kShardLifetime = 2.4f;

}  // namespace

Vector3 Glass::ShardVelocity(Vector3 shard, Vector3 source) {
  const Vector3 d = shard - source;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const Vector3 lift{0, kShardLift, 0};
  if (distance <= 0.0f) return Vector3{0, kShardPush / (kNearestShard * kNearestShard), 0} + lift;
  // The direction uses the true distance, so it keeps length 1; only the speed uses the raised
  // one. At distance 2 the push is 22 / 4 = 5.5, at 0.1 it is 22 / 0.25 = 88, and the lift of 5 is
  // added to both.
  const Vector3 n = d * (1.0f / distance);
  const float counted = std::max(distance, kNearestShard);
  return n * (kShardPush / (counted * counted)) + lift;
}

void Glass::OnTriggerEnter(Collider& other) {
  if (_isBroken) return;
  GameObject& object = other.GetGameObject();
  const Vector3 at = object.GetTransform().Position();
  if (props::TaggedBatOrKnife(object)) {
    // Only a bat or knife ends the slow-down; bones and balls leave the counter alone.
    props::EndSlowDown();
    _isBroken = true;
    Destroy(at);
    if (GameObject* guide = _guide.Get()) guide->SetActive(false);
    if (object.CompareTag("Knife")) object.SetActive(false);
  } else if (object.CompareTag("EnemyBone")) {
    // Bones break the pane only when _breaksByBone is set and _breaksByTrigger is not.
    if (_breaksByTrigger || !_breaksByBone) return;
    _isBroken = true;
    Destroy(at);
  } else if (object.CompareTag("PlayerBall")) {
    object.SetActive(false);
    _isBroken = true;
    Destroy(at);
  }
}

void Glass::OnCollisionEnter(const Collision& collision) {
  if (_isBroken || collision.OtherObject == nullptr) return;
  GameObject& object = *collision.OtherObject;
  if (props::TaggedBatOrKnife(object)) {
    props::EndSlowDown();
  } else if (object.CompareTag("EnemyBone")) {
    if (_breaksByTrigger || !_breaksByBone) return;
  } else if (object.CompareTag("PlayerBall")) {
    // Differs from the trigger path, where a ball breaks the pane whatever _breaksByTrigger says.
    if (_breaksByTrigger) return;
    object.SetActive(false);
  } else {
    return;
  }
  Break(object.GetTransform().Position());
}

void Glass::Break(Vector3 source) {
  // Marked first: what the breaking sets off (enemies woken, bodies let fall) may reach the
  // pane again within the same step.
  _isBroken = true;
  Destroy(source);
  if (GameObject* guide = _guide.Get()) guide->SetActive(false);
}

void Glass::OnTap() {
  props::AimThrowAt(GetTransform(), "Посылаем мяч в стекло");
}

void Glass::DestroySignal(Vector3 source) {
  if (_isBroken) return;
  _isBroken = true;
  Destroy(source);
}

void Glass::Destroy(Vector3 source) {
  if (SoundManager* sounds = props::Sounds()) sounds->PlayBreakeGlass();
  if (GameObject* whole = _wholeModel.Get()) whole->SetActive(false);
  if (Collider* solid = _collider.Get()) solid->SetEnabled(false);
  if (SphereCollider* slow = _slowDownCollider.Get()) slow->SetEnabled(false);
  if (GameObject* cells = _cellsContainer.Get()) cells->SetActive(true);
  for (const Ref<Rigidbody>& resting : _whatNeedToFallOnMe) {
    // Only the kinematic flag changes; whether the body then falls depends on its own gravity
    // setting.
    if (Rigidbody* body = resting.Get()) body->IsKinematic = false;
  }
  for (const Ref<Rigidbody>& ref : _cellsRb) {
    Rigidbody* shard = ref.Get();
    if (shard == nullptr) continue;
    const Vector3 velocity = ShardVelocity(shard->GetTransform().Position(), source);
    shard->Velocity = velocity;
    const Vector3 d = shard->GetTransform().Position() - source;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Unit length at any distance, so near and far shards tumble at the same rate; at the source
    // itself, where there is no direction, the up axis is used.
    shard->AngularVelocity = distance > 0.0f ? d * (1.0f / distance) : Vector3{0, 1, 0};
    StartRoutine(LerpFunctions::Deactivate(&shard->GetGameObject(), kShardLifetime));
  }
  for (const Ref<Enemy>& ref : _whomIllActivateToAttack) {
    if (Enemy* enemy = ref.Get()) enemy->StartMoveToPlayer();
  }
  if (GameObject* guide = _guide.Get()) guide->SetActive(false);
}

}  // namespace klonkeroo
