#include "player/Knife.h"

#include "platform/objects/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/timing/Time.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

// A throw that meets nothing is gone before it leaves the level's view.
constexpr float kFlightLifetime = 2.4f;
// A dropped object lies a while, shrinks, and is switched off.
constexpr float kShrinkDelay = 3.0f;
constexpr float kShrinkTime = 0.5f;
constexpr float kDroppedLifetime = 3.7f;
const Vector3 kShrunk{0.3f, 0.3f, 0.3f};
// Once it drops it rolls on a smaller ball, so it settles close to where it landed.
constexpr float kDroppedRadius = 0.3f;

}  // namespace

void Knife::StartFlying() {
  _flyingTime = Time::GameTime();
  _isFlying = true;
  if (Collider* live = _liveCollider.Get()) live->SetEnabled(true);
  ShowTrail(true);
}

void Knife::Update() {
  if (!_isFlying) return;
  // A frame's flight is longer than most targets are thick: the object stops at the first
  // surface on its way and waits there for a physics step, so that the step feels the touch.
  if (_steppedSinceArrival) {
    Transform& transform = GetTransform();
    const Vector3 from = transform.Position();
    const Vector3 forward = transform.Forward();
    const float step = _flyingSpeed * Time::DeltaTime();
    const auto hit = Physics::Raycast(from, forward, step, LayersMet(), QueryTriggers::Collide);
    const bool own = hit && hit->HitCollider->AttachedRigidbody() == GetComponent<Rigidbody>();
    if (hit && !own && hit->HitCollider != _arrivedAt.Get()) {
      transform.SetPosition(hit->Point);
      _arrivedAt = hit->HitCollider;
      _steppedSinceArrival = false;
    } else {
      transform.SetPosition(from + forward * step);
    }
  }
  if (Time::GameTime() - _flyingTime > kFlightLifetime) GetGameObject().SetActive(false);
}

void Knife::FixedUpdate() {
  _steppedSinceArrival = true;
}

int Knife::LayersMet() const {
  const int own = GetGameObject().Layer();
  unsigned mask = 0;
  for (int layer = 0; layer < 32; ++layer) {
    if (!Physics::GetIgnoreLayerCollision(own, layer)) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void Knife::OnCollisionEnter(const Collision& collision) {
  // Tagged objects (enemies, props, bones) decide themselves what a throw does to them.
  if (!_isFlying || collision.OtherObject == nullptr ||
      !collision.OtherObject->CompareTag("Untagged"))
    return;
  DropOnScenery();
}

void Knife::DropOnScenery() {
  _isFlying = false;
  BecomeFallingBody();
  if (SphereCollider* sphere = GetComponent<SphereCollider>()) sphere->Radius *= kDroppedRadius;
  if (GetGameObject().ActiveInHierarchy()) {
    StartRoutine(
        LerpFunctions::LocalScaleWithDelay(kShrinkDelay, &GetTransform(), kShrunk, kShrinkTime));
    StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), kDroppedLifetime));
  }
  ShowTrail(false);
}

void Knife::FallDown() {
  _isFlying = false;
  ShowTrail(false);
  GetGameObject().SetTag("Untagged");
  BecomeFallingBody();
  if (Collider* live = _liveCollider.Get()) {
    live->SetEnabled(true);
    live->IsTrigger = false;
  }
}

void Knife::BecomeFallingBody() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) {
    body->UseGravity = true;
    body->IsKinematic = false;
    // The flight was a kinematic move; as a free body it drops from rest, not at throwing speed.
    body->Velocity = Vector3{0, 0, 0};
    body->AngularVelocity = Vector3{0, 0, 0};
  }
}

void Knife::ShowTrail(bool shown) {
  if (GameObject* trail = _trail.Get()) trail->SetActive(shown);
}

}  // namespace klonkeroo
