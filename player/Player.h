#pragma once
// The player rig: the first-person camera and the hands holding the bat, carried along the
// level's path. It rides at a base speed shaped by slow-down causes and boosts, turns the camera
// to the current enemy, swings the bat after the finger and reaches the finish.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/Material.h"
#include "platform/timing/Routine.h"
#include "player/WeaponMode.h"

namespace klonkeroo {

class Animator;
class BoxCollider;
class Collider;
class Enemy;
class PathFollower;
class Rigidbody;
class SkinnedMeshRenderer;
class VirtualCamera;

class Player : public Component {
 public:
  static inline Ref<Player> Instance;

  WeaponMode Weapon = WeaponMode::Bat;
  // Points enemy bullets aim at and pick-ups fly to.
  Ref<Transform> MyShotPoint;
  Ref<Transform> MoneyFlyPoint;
  Ref<Transform> KeyFlyPoint;
  // The last throw target the player tapped, and when.
  float LastKnifeTargetTime = 0.0f;
  Ref<Transform> LastKnifeTarget;

  void Awake() override;
  void Start() override;
  void Update() override;
  // A slow motion cut short by the rig going away (a scene change) leaves normal time behind.
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // --- The ride --------------------------------------------------------------------------
  void StartGame();
  // Starts slow motion with the bat in hand; false (and nothing changes) otherwise.
  bool TryToEnableSlowMotion();
  // A kill slows the world for a moment and the camera follows `body` (the fallen figure) as it
  // sails, until it turns to the next target. Never on top of a slow motion already running.
  void SlowMotionOnKill(Transform* body);
  void TryToEnableSlowDown(float downSpeedLimit);
  // The cause an enemy in range raises: one per enemy, however often it comes back into range
  // (a ninja zigzags in and out), so that its death ends all it held.
  void TryToEnableSlowDownBy(GameObject& enemy, float downSpeedLimit);
  // An enemy died: the slow-down cause it raised, if it still holds one, ends.
  void EndSlowDownOf(const GameObject& enemy);
  void DecreaseSlowDownCounter();
  void IncreaseSplineSpeed(float accSpeed, float accTimer, float speedTimer);
  void StopLookingAndWaitForNextTarget();
  void UpdateCameraTarget();
  void SetNextCameraTarget();
  void PlayerOnFinish();
  void ShowFinishParticles();
  // A short shake of the view, as a kill gives (the play camera's CameraNoise, if it has one).
  void ShakeCamera();

  // --- The bat swing -----------------------------------------------------------------------
  void StartControl(Vector3 delta);
  void MoveControl(Vector3 delta, Vector3 mousePos);
  void FixTargetAngle();
  void UpdateTargetPosition();
  // From where the hands are heading to where they are: zero once they have arrived.
  Vector3 GetBatDirection() const;
  float GetHorizontalDirection() const;
  float GetVerticalDirection() const;

  // --- Throwing ------------------------------------------------------------------------
  // Swaps the bat for a throwable for the rest of the level.
  void ChangeBatToKnife();
  // A release of the finger with a throwable in hand: the throw leaves 0.2 s later.
  void FinishControl(Vector3 mousePos);
  void ThrowKnife();

  // --- Defeat and revive --------------------------------------------------------------------
  void DefeatPlayer();
  // The same, by an enemy that reached the player; in rage mode that enemy takes a blow too.
  void DefeatPlayerBy(Enemy& enemy);
  void RevivePlayer();

  // --- Modes and skins ---------------------------------------------------------------------
  void EnableRageMode();
  void EnableHuggyMode();
  void UpdateBatSkin();
  void UpdateTrailSkin();
  void ChangeHandSkin();
  void DisableHandSkinDelay(float delay);
  void DisableHandSkin();

  // Whether the player is still in the fight (false from the defeat until a revive).
  bool IsAlive() const { return _isAlive; }

 private:
  friend void RegisterPlayerTypes();

  void ChaseSwingTarget(float dt);
  // The hands turned this far this frame: a fast swing whooshes, once.
  void HearSwing(float turnedDegrees, float dt);
  // A fast turn throws the arms forward; a slow one lets them come back.
  void ReachWithSwing(float turnedDegrees, float dt);
  void DropSwingReach();
  // How much of the arms' throw the enemy in front calls for (0 to 1).
  float ReachFor() const;
  void TiltWrists(float degrees);
  // Where the hands are, without the arms' throw forward.
  Vector3 HandsAtRest() const;
  void UpdatePathSpeed(float dt);
  // The most of the ride's speed factor that still stops it `_standOffDistance` in front of
  // the enemy it faces and of every enemy holding it still.
  float StandOffLimit() const;
  void ClearSlowDownCauses();
  void KeepOnlyLiveEnemiesSlowingDown();
  // Beaten up close, the camera backs off the nearest enemy's head.
  void BackAwayFromNearestHead();
  void LookAt(Transform* target);
  void StopLooking();
  void TurnCameraStraight(float time);
  Transform* ShotPointOfEnemy(std::int32_t index) const;
  static Transform* ShotPointOf(const Enemy* enemy);
  std::size_t EnemyCount() const;
  void ShowSavedHandSkin();
  // A fresh throwable grows in the hand.
  void TakeKnifeInHand();
  void SetHandSkinShown(std::int32_t index, bool shown);

  Ref<VirtualCamera> _playCamera;
  Ref<Collider> _batCollider;
  Ref<Rigidbody> _batRb;
  Ref<BoxCollider> _playCollider;
  Ref<Rigidbody> _playRb;
  Ref<Transform> _rotatePoint;
  Ref<Animator> _handAnimator;
  // Throwing: the hands' throwing pose, where the throwable sits, the one there now, what a
  // fresh one is made from, and where the last release pointed.
  Ref<Transform> _handKnifePivotPoint;
  Ref<Transform> _knifeInHandParent;
  Ref<GameObject> _knifeInHand;
  Ref<GameObject> _knifePrefab;
  Vector3 _knifeCurrentTargetPos;

  float _followSpeed = 5.0f;
  float _speedKoef = 1.0f;
  float _slowMotionTime = 1.0f;
  Ref<PathFollower> _follower;
  std::vector<Ref<GameObject>> _finishParticles;
  Ref<GameObject> _rageModeParticle;
  Ref<GameObject> _huggyModeParticle;
  std::vector<Ref<GameObject>> _batSkins;
  std::vector<Ref<GameObject>> _trailSkins;
  std::vector<Ref<SkinnedMeshRenderer>> _handSkins;
  std::shared_ptr<Material> _rageModeBatMaterial;

  RoutineHandle _slowMotionRoutine;
  Ref<Transform> _currentTarget;
  Ref<Transform> _defaultBatParent;
  Vector3 _startRotateHandsEuler;
  Vector3 _defaultRotateHandsEuler;
  Vector3 _targetRotateHandsEuler;
  Vector3 _targetMoveHandsPos;
  Vector3 _defaultBatPos;
  Vector3 _defaultBatRot;
  // Where the camera sits on the rig, which a revive puts back after a defeat moved it.
  Vector3 _eyeHome;
  float _startSwipeKoef = 1.0f;
  // How far the swing has thrown the hands forward, in the hands' units.
  float _swingLunge = 0.0f;
  float _downSpeedLimit = 0.0f;
  float _lastReviveTime = 0.0f;
  float _splineAccelerationSpeed = 0.0f;
  float _splineAccelerationTimer = 0.0f;
  float _splineCurrentAccelerationSpeed = 0.0f;
  float _splineAccelerationKoef = 0.0f;
  std::int32_t _currentSlowDownObjectCount = 0;
  // The enemies among those causes, and those of them that hold the ride still.
  std::vector<Ref<GameObject>> _slowDownEnemies;
  std::vector<Ref<GameObject>> _standOffEnemies;
  // Where the ride stops in front of an enemy that holds it still (metres across the ground),
  // and the speed factor that allows for now.
  float _standOffDistance = 2.75f;
  float _standOffKoef = 1.0f;
  std::int32_t _currendHandSkin = 0;
  std::int32_t _currentBatSkin = 0;
  std::int32_t _currentTrailSkin = 0;
  bool _isAlive = true;
  bool _isSlowDownSpeed = false;
  bool _isSplineAccelerationUp = false;
  bool _isSplineAccelerationAction = false;
  bool _isSplineAccelerationDown = false;
  bool _swingHeard = false;
  bool _swingDragged = false;
};

}  // namespace klonkeroo
