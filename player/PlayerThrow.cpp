// Throwing levels: the bat swapped for a throwable, a throw on every release, and the aim at
// the target tapped just before it or at the point under the finger.

#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraMath.h"
#include "platform/timing/Time.h"
#include "player/Knife.h"
#include "player/Player.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kSwapTime = 0.3f;
constexpr float kBatOffDelay = 0.4f;
// The throw leaves when the hands' throwing motion lets go of it.
constexpr float kThrowDelay = 0.2f;
// A tap counts for a throw that leaves within this time of it.
constexpr float kTargetMemory = 0.3f;
// A release with no target throws at the point this far under the finger.
constexpr float kFingerDepth = 100.0f;
const Vector3 kZero{0, 0, 0};

}  // namespace

void Player::ChangeBatToKnife() {
  Weapon = WeaponMode::Throwable;
  if (Collider* bat = _batCollider.Get()) bat->SetEnabled(false);
  if (_currentTrailSkin >= 0 && static_cast<std::size_t>(_currentTrailSkin) < _trailSkins.size()) {
    if (GameObject* trail = _trailSkins[static_cast<std::size_t>(_currentTrailSkin)].Get())
      trail->SetActive(false);
  }
  if (Rigidbody* bat = _batRb.Get()) {
    StartRoutine(LerpFunctions::LocalScale(&bat->GetTransform(), kZero, kSwapTime));
    StartRoutine(LerpFunctions::Deactivate(&bat->GetGameObject(), kBatOffDelay));
  }
  TakeKnifeInHand();
  Transform* pivot = _rotatePoint.Get();
  Transform* pose = _handKnifePivotPoint.Get();
  if (pivot != nullptr && pose != nullptr) {
    StartRoutine(LerpFunctions::LocalLinearMovement(pivot, pose->LocalPosition(), kSwapTime));
    StartRoutine(LerpFunctions::RotateLocalEuler(pivot, pose->LocalEulerAngles(), kSwapTime));
  }
}

void Player::TakeKnifeInHand() {
  GameObject* prefab = _knifePrefab.Get();
  Transform* parent = _knifeInHandParent.Get();
  if (prefab == nullptr || parent == nullptr) return;
  GameObject& knife = GetGameObject().GetWorld().Instantiate(*prefab, parent);
  Transform& t = knife.GetTransform();
  t.SetLocalPosition(kZero);
  t.SetLocalEulerAngles(kZero);
  t.SetLocalScale(kZero);
  knife.SetActive(true);
  StartRoutine(LerpFunctions::LocalScale(&t, Vector3::One(), kSwapTime));
  _knifeInHand = &knife;
}

void Player::FinishControl(Vector3 mousePos) {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->IsGame() || Weapon != WeaponMode::Throwable) return;
  if (Animator* hands = _handAnimator.Get()) hands->Play("Ball Throw");
  if (Camera* camera = MainCamera()) {
    _knifeCurrentTargetPos =
        ScreenToWorldPoint(*camera, Vector3{mousePos.x, mousePos.y, kFingerDepth});
  }
  Invoke("ThrowKnife", kThrowDelay);
}

void Player::ThrowKnife() {
  // Each release throws whatever is in the hand when its throw leaves.
  GameObject* knife = _knifeInHand.Get();
  if (knife == nullptr) return;
  Transform& t = knife->GetTransform();
  t.SetParent(nullptr, true);
  Transform* target = LastKnifeTarget.Get();
  if (target != nullptr && Time::GameTime() - LastKnifeTargetTime < kTargetMemory) {
    t.LookAt(*target);
  } else {
    t.LookAt(_knifeCurrentTargetPos);
  }
  if (Knife* flying = knife->GetComponent<Knife>()) flying->StartFlying();
  _knifeInHand = nullptr;
  TakeKnifeInHand();
}

}  // namespace klonkeroo
