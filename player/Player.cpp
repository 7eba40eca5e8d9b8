#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HapticsService.h"
#include "platform/timing/Time.h"
#include "props/Explosive.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

// How fast the slow-down factor falls to its limit and climbs back, per second.
constexpr float kSlowDownRate = 1.5f;
// The progress bar fills a little before the finish.
constexpr float kProgressStretch = 1.05f;
constexpr float kTargetDelay = 0.1f;
// A kill's slow motion: a third of the pace for a third of a real second. The next target is
// looked at kTargetDelay of game time after the kill, which at this pace falls right at its end.
constexpr float kKillSlowMotion = 0.33f;
constexpr float kKillSlowMotionScale = 0.3f;
constexpr float kNormalPhysicsStep = 0.02f;
// An enemy within this distance (metres) is waited for when it is not ahead.
constexpr float kWaitRange = 4.5f;

}  // namespace

void Player::Awake() {
  Instance = this;
}

void Player::Start() {
  GameController* controller = GameController::Instance.Get();
  if (VirtualCamera* camera = _playCamera.Get()) _eyeHome = camera->GetTransform().LocalPosition();
  if (Transform* pivot = _rotatePoint.Get()) {
    _targetMoveHandsPos = pivot->LocalPosition();
    _defaultRotateHandsEuler = pivot->LocalEulerAngles();
  }
  if (controller != nullptr &&
      controller->CurrentEnemyNumber < static_cast<std::int32_t>(EnemyCount())) {
    _currentTarget = ShotPointOf(controller->CurrentEnemy());
    LookAt(_currentTarget.Get());
  }
  if (GameUI* ui = GameUI::Instance.Get()) ui->UpdateProgressBar(0.0f);
  if (controller != nullptr && controller->KnifeLevel) {
    if (Animator* hands = _handAnimator.Get()) hands->Play("Ball Pose");
    // The HUD swaps the lessons and hands the throwable over; without one the rig does it alone.
    if (GameUI* ui = GameUI::Instance.Get()) {
      ui->ChangeBatToKnife();
    } else {
      ChangeBatToKnife();
    }
  } else {
    UpdateBatSkin();
    UpdateTrailSkin();
    if (Rigidbody* bat = _batRb.Get()) {
      Transform& batTransform = bat->GetTransform();
      _defaultBatParent = batTransform.Parent();
      _defaultBatPos = batTransform.LocalPosition();
      _defaultBatRot = batTransform.LocalEulerAngles();
    }
  }
  ShowSavedHandSkin();
  if (controller != nullptr && controller->IsBonusLevel && !controller->CameraPoints.empty()) {
    GameObject* point = controller->CameraPoints.front().Get();
    _currentTarget = point != nullptr ? &point->GetTransform() : nullptr;
    LookAt(_currentTarget.Get());
  }
}

void Player::StartGame() {
  if (PathFollower* follower = _follower.Get()) {
    follower->Follow = true;
    follower->Speed = _followSpeed;
  }
  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->IsBonusLevel && !controller->CameraPoints.empty()) {
    if (GameObject* point = controller->CameraPoints.front().Get()) LookAt(&point->GetTransform());
  }
}

void Player::Update() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->IsGame() || !_isAlive) return;
  const float dt = Time::DeltaTime();
  if (Weapon == WeaponMode::Bat) ChaseSwingTarget(dt);
  PathFollower* follower = _follower.Get();
  // This frame rides at the speed of last frame's factors; the updates below apply next frame.
  if (follower != nullptr)
    follower->Speed =
        _splineCurrentAccelerationSpeed + std::min(_speedKoef, _standOffKoef) * _followSpeed;
  UpdatePathSpeed(dt);
  if (follower != nullptr) {
    if (GameUI* ui = GameUI::Instance.Get())
      ui->UpdateProgressBar(follower->Position * kProgressStretch);
  }
}

float Player::StandOffLimit() const {
  // Braking as the slow-down does (its rate of the factor a second), the ride can still stop
  // this side of the stand-off in front of the enemy: so fast and no faster.
  float limit = 1.0f;
  const Vector3 rig = GetTransform().Position();
  Vector3 ahead = GetTransform().Forward();
  ahead.y = 0.0f;
  ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Vector3{0.0f, 0.0f, 1.0f};
  GameController* controller = GameController::Instance.Get();
  const Enemy* faced = controller != nullptr ? controller->CurrentEnemy() : nullptr;
  const auto standOff = [&](const GameObject* enemy) {
    if (enemy == nullptr || _followSpeed <= 0.0f) return;
    Vector3 apart = enemy->GetTransform().Position() - rig;
    apart.y = 0.0f;
    float across = apart.Magnitude();
    // Near by, only the way ahead counts: the ride does not run off from one that came in from
    // the side or behind (a ninja's dash), it waits for it.
    if (across < kWaitRange) across = std::min(across, Vector3::Dot(apart, ahead));
    const float room = std::max(across - _standOffDistance, 0.0f);
    limit = std::min(limit, std::sqrt(2.0f * kSlowDownRate * room / _followSpeed));
  };
  // The enemy in front (unless it is a target that only a flown body fells), whether or not it
  // has slowed the ride (a ninja may dash in from the side), and every one that holds the ride
  // still; the ride rolls on slowly past others that slow it, which may stand off to the side.
  if (faced != nullptr && faced->IsAlive && faced->State != EnemyState::Target &&
      faced->GetGameObject().ActiveInHierarchy())
    standOff(&faced->GetGameObject());
  for (const Ref<GameObject>& held : _standOffEnemies) standOff(held.Get());
  return limit;
}

void Player::UpdatePathSpeed(float dt) {
  // Once the enemy is gone the ride picks up again at the slow-down's own pace.
  _standOffKoef = std::min(StandOffLimit(), _standOffKoef + kSlowDownRate * dt);
  if (_isSlowDownSpeed) {
    if (_speedKoef > _downSpeedLimit) {
      // The last step may go past the limit; past 0 the rig would ride the path backwards.
      _speedKoef = std::max(_speedKoef - kSlowDownRate * dt, 0.0f);
    } else {
      _isSlowDownSpeed = false;  // the factor stays where it stopped
    }
  }
  if (_currentSlowDownObjectCount <= 0) {
    _currentSlowDownObjectCount = 0;
    _isSlowDownSpeed = false;
    if (_speedKoef < 1.0f) _speedKoef += kSlowDownRate * dt;
  }
  if (_isSplineAccelerationUp) {
    if (_splineCurrentAccelerationSpeed < _splineAccelerationSpeed) {
      _splineCurrentAccelerationSpeed +=
          dt * _splineAccelerationSpeed * (1.0f / _splineAccelerationKoef);
    } else {
      _isSplineAccelerationUp = false;
      _isSplineAccelerationAction = true;
      _isSplineAccelerationDown = false;
    }
  }
  if (_isSplineAccelerationAction) {
    _splineAccelerationTimer -= dt;
    if (_splineAccelerationTimer < 0.0f) {
      _splineAccelerationTimer = 0.0f;
      _isSplineAccelerationAction = false;
      _isSplineAccelerationDown = true;
    }
  }
  if (_isSplineAccelerationDown) {
    _splineCurrentAccelerationSpeed +=
        dt * _splineAccelerationSpeed * (-1.0f / _splineAccelerationKoef);
    if (_splineCurrentAccelerationSpeed < 0.0f) {
      _splineCurrentAccelerationSpeed = 0.0f;
      _isSplineAccelerationDown = false;
    }
  }
}

bool Player::TryToEnableSlowMotion() {
  if (Weapon != WeaponMode::Bat) return false;
  // A new episode replaces a running one and goes on from the time scale it left.
  if (_slowMotionRoutine) StopRoutine(_slowMotionRoutine);
  _slowMotionRoutine = StartRoutine(LerpFunctions::SlowMotion(_slowMotionTime));
  return true;
}

void Player::SlowMotionOnKill(Transform* body) {
  if (Weapon != WeaponMode::Bat || Time::TimeScale() < 1.0f) return;
  if (_slowMotionRoutine) StopRoutine(_slowMotionRoutine);
  _slowMotionRoutine =
      StartRoutine(LerpFunctions::BriefSlowMotion(kKillSlowMotion, kKillSlowMotionScale));
  // Between targets the camera has nothing to look at: it follows the body until it turns to
  // the next one. After the last there is none to turn to, and it straightens up as before.
  GameController* controller = GameController::Instance.Get();
  VirtualCamera* camera = _playCamera.Get();
  if (body == nullptr || camera == nullptr || camera->LookAt() != nullptr ||
      controller == nullptr ||
      controller->CurrentEnemyNumber >= static_cast<std::int32_t>(EnemyCount())) {
    return;
  }
  camera->SetLookAt(body);
  Invoke("UpdateCameraTarget", kTargetDelay);
}

void Player::OnDisable() {
  if (!_slowMotionRoutine || Time::TimeScale() >= 1.0f) return;
  StopRoutine(_slowMotionRoutine);
  _slowMotionRoutine = {};
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(kNormalPhysicsStep);
}

void Player::TryToEnableSlowDown(float downSpeedLimit) {
  _isSlowDownSpeed = true;
  _downSpeedLimit = downSpeedLimit;
  _currentSlowDownObjectCount += 1;
  Debug::Log("Slodown triggers count: " + std::to_string(_currentSlowDownObjectCount));
}

void Player::TryToEnableSlowDownBy(GameObject& enemy, float downSpeedLimit) {
  const bool holding =
      std::any_of(_slowDownEnemies.begin(), _slowDownEnemies.end(),
                  [&](const Ref<GameObject>& held) { return held.Get() == &enemy; });
  if (holding) return;
  _slowDownEnemies.emplace_back(enemy);
  if (downSpeedLimit > 0.0f) {
    TryToEnableSlowDown(downSpeedLimit);
    return;
  }
  // An enemy that holds the ride still stops it at the stand-off in front of it, where the
  // whole figure is in view and a swing reaches it, not wherever braking from the sensor's
  // edge would end (five metres off on a straight).
  _standOffEnemies.emplace_back(enemy);
  _currentSlowDownObjectCount += 1;
  Debug::Log("Slodown triggers count: " + std::to_string(_currentSlowDownObjectCount));
}

void Player::EndSlowDownOf(const GameObject& enemy) {
  const auto erased = std::erase_if(
      _slowDownEnemies, [&](const Ref<GameObject>& held) { return held.Get() == &enemy; });
  _currentSlowDownObjectCount -= static_cast<std::int32_t>(erased);
  std::erase_if(_standOffEnemies,
                [&](const Ref<GameObject>& held) { return held.Get() == &enemy; });
}

void Player::ClearSlowDownCauses() {
  _currentSlowDownObjectCount = 0;
  _slowDownEnemies.clear();
  _standOffEnemies.clear();
}

void Player::DecreaseSlowDownCounter() {
  _currentSlowDownObjectCount -= 1;
  Debug::Log("Уменьшаем слоудаун счётчик до " + std::to_string(_currentSlowDownObjectCount));
}

void Player::IncreaseSplineSpeed(float accSpeed, float accTimer, float speedTimer) {
  // A boost restarts its ramp from nothing and clears every slow-down cause.
  _splineCurrentAccelerationSpeed = 0.0f;
  ClearSlowDownCauses();
  _splineAccelerationSpeed = accSpeed;
  _splineAccelerationTimer = speedTimer;
  _splineAccelerationKoef = accTimer;
  _isSplineAccelerationUp = true;
}

void Player::StopLookingAndWaitForNextTarget() {
  // The dead enemy's slow-down cause has ended already (EndSlowDownOf), and only if it raised
  // one: a victim of a flight that never came into range leaves the others' causes alone.
  StopLooking();
  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr &&
      controller->CurrentEnemyNumber < static_cast<std::int32_t>(EnemyCount())) {
    _currentTarget = ShotPointOf(controller->CurrentEnemy());
    Invoke("UpdateCameraTarget", kTargetDelay);
  } else {
    TurnCameraStraight(1.0f);
  }
}

void Player::UpdateCameraTarget() {
  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr &&
      controller->CurrentEnemyNumber < static_cast<std::int32_t>(EnemyCount())) {
    LookAt(_currentTarget.Get());
  } else {
    TurnCameraStraight(0.5f);
  }
}

void Player::SetNextCameraTarget() {
  StopLooking();
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || controller->CameraPoints.empty()) return;
  GameObject* point = controller->CameraPoints.front().Get();
  _currentTarget = point != nullptr ? &point->GetTransform() : nullptr;
  LookAt(_currentTarget.Get());
}

void Player::PlayerOnFinish() {
  if (PathFollower* follower = _follower.Get()) {
    follower->Follow = false;
    follower->Speed = 0.0f;
  }
  GameUI* ui = GameUI::Instance.Get();
  if (ui != nullptr) {
    if (Weapon == WeaponMode::Bat) ui->FinishHolding();
    ui->ChangeControlStatus(false, 0.0f);
  }
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr) return;
  controller->Finish();
  if (controller->Vibrate) Services::Haptics().Success();
}

void Player::ShowFinishParticles() {
  for (std::size_t i = 0; i < _finishParticles.size(); ++i) {
    StartRoutine(LerpFunctions::Activate(_finishParticles[i], static_cast<float>(i) * 0.3f));
  }
}

void Player::OnTriggerEnter(Collider& other) {
  GameObject& object = other.GetGameObject();
  if (object.CompareTag("Finish")) {
    PlayerOnFinish();
  } else if (object.CompareTag("Death")) {
    if (!_isAlive) return;
    Debug::Log(object.Name() + " kill player");
    Enemy* enemy = other.GetComponentInParent<Enemy>();
    if (enemy != nullptr) enemy->StopMoveToPlayer();
    if (enemy != nullptr) {
      DefeatPlayerBy(*enemy);
    } else {
      DefeatPlayer();
    }
    // Lived through (the safe seconds after a revive): the enemy is not done with the player.
    if (enemy != nullptr && _isAlive) enemy->ComeBackForThePlayer();
  } else if (object.CompareTag("Ball")) {
    GameController* controller = GameController::Instance.Get();
    // A test level's projectiles are for show, and a player already down is not hit again.
    if ((controller != nullptr && controller->IsTestLevel) || !_isAlive) {
      object.SetActive(false);
      return;
    }
    Debug::Log(object.Name() + " kill player");
    if (Bullet* bullet = object.GetComponent<Bullet>()) bullet->StopMoveToPlayer();
    DefeatPlayer();
  } else if (object.CompareTag("Jump")) {
    object.SetActive(false);
  } else if (object.CompareTag("Explosive")) {
    // Only a thrown barrel reaching the player on a throwing level goes off on the player.
    GameController* controller = GameController::Instance.Get();
    if (controller == nullptr || !controller->KnifeLevel) return;
    if (Explosive* barrel = other.GetComponentInParent<Explosive>()) barrel->Boom(true);
    if (_isAlive) DefeatPlayer();
  }
}

void Player::LookAt(Transform* target) {
  if (VirtualCamera* camera = _playCamera.Get()) {
    if (target != nullptr) {
      camera->SetLookAt(target);
    } else {
      camera->ClearLookAt();
    }
  }
}

void Player::StopLooking() {
  if (VirtualCamera* camera = _playCamera.Get()) camera->ClearLookAt();
}

void Player::TurnCameraStraight(float time) {
  if (VirtualCamera* camera = _playCamera.Get()) {
    StartRoutine(LerpFunctions::RotateLocalEuler(&camera->GetTransform(), Vector3{0, 0, 0}, time));
  }
}

std::size_t Player::EnemyCount() const {
  GameController* controller = GameController::Instance.Get();
  return controller != nullptr ? controller->Enemies.size() : 0;
}

Transform* Player::ShotPointOfEnemy(std::int32_t index) const {
  GameController* controller = GameController::Instance.Get();
  return ShotPointOf(controller != nullptr ? controller->EnemyAt(index) : nullptr);
}

Transform* Player::ShotPointOf(const Enemy* enemy) {
  return enemy != nullptr ? enemy->ShotPoint.Get() : nullptr;
}

}  // namespace klonkeroo
