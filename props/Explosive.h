#pragma once
// A barrel. Struck by the bat or a thrown weapon it explodes where it stands, or flies along an
// arc the way the swipe sent it (by way of a ricochet point when the swipe went the wrong way)
// and explodes at its target. The level lists who dies, what breaks, which barrels go off and
// what falls; the barrel searches for nothing around it.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "props/ExplosiveType.h"

namespace klonkeroo {

class Collider;
class DestroyableChest;
class Enemy;
class Glass;
class ParticleSystem;
class Rigidbody;

class Explosive : public Component {
 public:
  ExplosiveType BehaviourType = ExplosiveType::InstantBoom;
  bool IsEasyMode = true;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTap() override;

  // Explodes once; with `success` false it harms nothing beyond its own chests and disable list.
  void Boom(bool success);
  void FlyAway(bool isRico, float sign);
  void FlyAwayMultiTarget();

  bool IsAlive() const { return _isAlive; }
  bool IsFlying() const { return _isFlying; }
  // Sent left, right or on ahead by the way the swipe went, rather than at one target.
  bool IsMultiTargeted() const { return _isMultiTargeted; }

 private:
  friend struct PropRegistration;

  void OnStruck();
  void Spin(float degreesPerFrame);
  void LandRicochet();
  void HarmSingleTarget(Vector3 at);
  void HarmMultiTarget(Vector3 at);

  Ref<Collider> _barrelCollider;
  Ref<Transform> _targetFlyPoint;
  Ref<Transform> _ricochetLeftFlyPoint;
  Ref<Transform> _ricochetRightFlyPoint;
  Ref<GameObject> _ricochetParticle;
  std::vector<Ref<Enemy>> _killingList;
  std::vector<Ref<Glass>> _glassList;
  std::vector<Ref<GameObject>> _disableList;
  std::vector<Ref<Explosive>> _explosiveList;
  float _ricoFlyHeight = 2.0f;
  float _ricoFlyDelay = 0.3f;
  float _targetFlyHeight = 5.0f;
  float _targetFlyDelay = 0.6f;
  bool _isMultiTargeted = false;
  Ref<Transform> _targetPointLeft;
  Ref<Transform> _targetPointRight;
  Ref<Transform> _targetPointForward;
  std::vector<Ref<Enemy>> _whomIllKillMultiTargetForward;
  std::vector<Ref<GameObject>> _whomIllDetonateMultiTargetForward;
  std::vector<Ref<GameObject>> _whomIllBreakeMultiTargetForward;
  std::vector<Ref<GameObject>> _whomIllFallMultiTargetForward;
  std::vector<Ref<Enemy>> _whomIllKillMultiTargetRight;
  std::vector<Ref<GameObject>> _whomIllDetonateMultiTargetRight;
  std::vector<Ref<GameObject>> _whomIllBreakeMultiTargetRight;
  std::vector<Ref<GameObject>> _whomIllFallMultiTargetRight;
  std::vector<Ref<Enemy>> _whomIllKillMultiTargetLeft;
  std::vector<Ref<GameObject>> _whomIllDetonateMultiTargetLeft;
  std::vector<Ref<GameObject>> _whomIllBreakeMultiTargetLeft;
  std::vector<Ref<GameObject>> _whomIllFallMultiTargetLeft;
  Ref<GameObject> _slowDownSphere;
  Ref<GameObject> _wholeModel;
  Ref<GameObject> _cellsContainer;
  std::vector<Ref<Rigidbody>> _cellsRb;
  Ref<ParticleSystem> _boomFx;
  Ref<GameObject> _guide;
  Ref<Transform> _whatToRotate;
  std::vector<Ref<DestroyableChest>> _whatChestToOpened;

  DirectionType _flyDirection = DirectionType::Forward;
  Vector3 _targetFlyingPos;
  Vector3 _ricochetFlyPos;
  Vector3 _startFlyingPos;
  Vector3 _targetFlyPointPosition;
  float _currentFlyingTime = 0.0f;
  float _totalFlyingTime = 0.0f;
  bool _needToRichochet = false;
  bool _isFlying = false;
  bool _isAlive = true;
  bool _hasWhatToRotate = false;
};

}  // namespace klonkeroo
