#pragma once
// An enemy of the level. One field, State, picks its kind: how it reacts when the player comes
// near, what it does when an arena starts, how it walks up, and how a blow on it is resolved.
// What each kind does is its row in EnemyKinds.h; the routines here read the row.
// Alive, it is an animated character whose ragdoll bones follow their animation; killed, it
// becomes a ragdoll.

#include <cstdint>
#include <memory>
#include <vector>

#include "enemies/EnemyState.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/Material.h"
#include "platform/timing/Routine.h"

namespace klonkeroo {

class Animator;
class EnemyHealthbarUI;
class FlyingSettings;
class Rigidbody;
class SkinnedMeshRenderer;

class Enemy : public Component {
 public:
  EnemyState State = EnemyState::Default;
  // Struck, the body flies to a destination of the level.
  bool IsFlyingSomewhere = false;
  // A swipe the wrong way still sends the body, by a ricochet point.
  bool EasySwipe = true;
  // The player's speed factor falls to this when the enemy comes within the slow-down sensor.
  float SlowDownKoef = 0.0f;
  // The enemy's aim point: the camera looks at it, throws aim at it.
  Ref<Transform> ShotPoint;
  float LastHitTime = 0.0f;
  bool RagdollSlowTime = false;
  bool IsAlive = true;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTap() override;

  void StartMoveToPlayer();
  void StopMoveToPlayer();
  void StartArenaAction();
  void CheckIfBatIsAliveAndDefeat();
  // After a blow the player lived through (the safe seconds after a revive): steps up again.
  void ComeBackForThePlayer();
  // An enemy that stopped short to taunt comes on the rest of the way, to strike.
  void StepInToStrike();
  // One that stepped in strikes the player it stands at.
  void StrikeWhereItStands();
  void EnableRagdoll();
  void DisableRagdoll();
  // Pushes a dead body away from a point; the living are left alone.
  void AddIncomeForce(Vector3 fromPos);
  // A blow that would set `struck`'s velocity: the whole fallen body is launched with it. A
  // bone that is not one of this enemy's simulated bones just takes the velocity.
  void LaunchBody(Rigidbody& struck, Vector3 velocity);
  // Every simulated bone of the fallen body comes to rest.
  void SettleBody();
  // A bone of this body hit the ground at `speed`: the first hard landing after a launch thuds.
  void BodyMetGround(float speed);

  // Resolves a blow at `pos`: true when it was taken (damage, a shield piece or death).
  // `autoCheck` false is a bat swing, which counts only while the bat moves; `isDeathByTrigger`
  // is a forced kill, which only the two-hit shields honour.
  bool CheckDeathCollider(Vector3 pos, bool autoCheck, bool isDeathByTrigger);
  void Death(Vector3 batPoint);
  // The whole figure flashes white for a moment, then wears its colours again (darkened, if it
  // has fallen by then).
  void FlashBody();

  // The attack from a distance: aim, swing or shoot, let go of the held projectile a set time
  // into the animation and, while the kind has projectiles left, make a new one and go again.
  void ShootPlayer();
  // A new projectile from the template, in the hand where the last one was held.
  void CreateNewBullet();
  // Lets go of the held projectile at the player and re-arms.
  void BulletStartFlying();
  // The giant turns to its next missile and reaches for it.
  void PickUpEnemyToThrow();
  // The giant takes the missile in hand.
  void GetGiantBullet();

 private:
  friend struct EnemyRegistration;
  friend class SkinSetting;

  void FacePlayer();
  float YawToPlayer() const;
  void StartJump();
  void JumpStep(float dt);
  void WalkStep(float dt);
  void NinjaZigzag();
  void CheckAttackDistance();
  void Kill(Vector3 pos);
  void BreakPieces(GameObject* wholeModel, const std::vector<Ref<Rigidbody>>& pieces, Vector3 from);
  void Drop(GameObject* held);
  void ResetBodyCollider();
  void RememberHandPlacement();
  void TintBody(const Color& tint);
  Color FallenTint() const;
  Routine EndFlash();
  // The pelvis of the shown body, which the camera follows as it flies; null without one.
  Transform* BodyCentre() const;

  Ref<FlyingSettings> _flyingController;
  float _runSpeed = 2.0f;
  // A squared distance: the enemy stops when it is this close (squared) to the player.
  float _idleAttackDistance = 4.0f;
  // Seconds it taunts at that distance before it steps in to strike; 0: it stays (a bat
  // swinger strikes from where it stands anyway).
  float _stepInAfter = 0.0f;
  bool _strikingWhereItStands = false;  // its strikes from close up are under way
  Ref<GameObject> _batObject;
  Ref<GameObject> _rocketLauncherObject;
  Ref<GameObject> _bulletObject;
  // What a new projectile is made from.
  Ref<GameObject> _bulletPrefab;
  std::int32_t _bulletCount = 1;
  float _delayBeforeShoot = 0.0f;
  bool _bulletFlyDirectly = true;
  Ref<GameObject> _bodyArmorWholeModel;
  std::vector<Ref<Rigidbody>> _bodyArmorParts;
  Ref<GameObject> _helmetWholeModel;
  std::vector<Ref<Rigidbody>> _helmetParts;
  Ref<EnemyHealthbarUI> _healthbar;
  Ref<Animator> _animator;
  Ref<Rigidbody> _lifeRb;
  Ref<Rigidbody> _flyingRb;
  Ref<Collider> _searchPlayerCollider;
  Ref<Collider> _bodySolidCollider;
  Ref<SkinnedMeshRenderer> _skinMesh;
  // A fallen figure is pulled toward a dark shade of this material's colour.
  std::shared_ptr<Material> _deathMaterial;
  Ref<GameObject> _fxHit;
  Ref<GameObject> _fxRageHit;
  std::vector<Ref<Rigidbody>> _ragdollRb;
  std::vector<Ref<Collider>> _colliderRb;
  bool _isJumpingAppearing = false;
  Ref<Transform> _jumpPoint;
  float _jumpTime = 1.0f;
  std::vector<Ref<Transform>> _giantBullets;
  Ref<Transform> _giantHandPoint;
  std::int32_t _giantLifeCount = 5;
  std::int32_t _shieldHealth = 2;
  // Game time of the last bat blow taken.
  float _lastBatBlowTime = -1e9f;
  // Unscaled time at which the white flash ends.
  float _flashEnd = 0.0f;
  RoutineHandle _flashRoutine;
  // Launched and not yet come down hard: the landing is still to be heard.
  bool _landingToHear = false;
  bool _landed = false;

  Vector3 _startFlyingPos;
  Vector3 _targetFlyPos;
  float _currentTimeToPlayer = 0.0f;
  float _ninjaSpeedKoef = 1.0f;
  float _currentFlyingTime = 0.0f;
  std::int32_t _giantBulletNumber = 0;
  // Where the held projectile sat in the hand: a new one is made at exactly that placement.
  Ref<Transform> _bulletHandTransform;
  Vector3 _bulletHandPosition;
  Vector3 _bulletHandEuler;
  Vector3 _bulletHandScale{1.0f, 1.0f, 1.0f};
  std::int32_t _ninjaDirectionCount = 5;
  bool _isGoToPlayer = false;
  bool _isJumpingAppearActive = false;
  bool _isShootingPlayer = false;
};

}  // namespace klonkeroo
