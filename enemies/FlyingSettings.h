#pragma once
// The staged flight of a struck enemy marked to fly: its main body bone is carried along an arc
// to the level's target (by way of a ricochet point when the swipe went the wrong way), and on
// arrival the listed victims die, barrels go off, glass breaks and objects fall. The swipe
// only has to go roughly the right way; the level decides where the body lands.

#include <cstdint>
#include <vector>

#include "enemies/FlyDestination.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Enemy;
class Rigidbody;

class FlyingSettings : public Component {
 public:
  Ref<Rigidbody> _flyingRb;
  bool MustFlyToDestination = false;
  klonkeroo::FlyDestination FlyDestination = klonkeroo::FlyDestination::Enemies;
  klonkeroo::FlyDestination FlyDestination2 = klonkeroo::FlyDestination::None;
  klonkeroo::FlyDestination FlyDestination3 = klonkeroo::FlyDestination::None;
  klonkeroo::FlyDestination FlyDestinationForward = klonkeroo::FlyDestination::None;
  klonkeroo::FlyDestination FlyDestinationRight = klonkeroo::FlyDestination::None;
  klonkeroo::FlyDestination FlyDestinationLeft = klonkeroo::FlyDestination::None;

  void Start() override;
  void Update() override;

  // Chooses and starts a flight from the player's swipe; where the blow landed does not matter.
  void InititializeFlying(Vector3 pos);
  void FlyToTarget(bool isRico, float deltaX);
  void MultiFlyToTarget(bool isTop, bool isRight);

 private:
  friend struct EnemyRegistration;

  void StartSecondLeg();
  void Arrive();
  // Applies one consequence with the lists of the mode.
  void Apply(klonkeroo::FlyDestination destination, bool multiTarget);
  void KillAll(const std::vector<Ref<GameObject>>& victims, bool cheer);
  void BreakAll(const std::vector<Ref<GameObject>>& panes);
  void DetonateAll(const std::vector<Ref<GameObject>>& barrels);
  void DropAll(const std::vector<Ref<GameObject>>& objects);

  Ref<Enemy> _enemyController;
  float _targetFlyHeight = 3.0f;
  float _targetFlyTime = 1.0f;
  Ref<Transform> _targetPoint;
  float _ricochetFlyHeight = 2.0f;
  float _ricochetFlyTime = 0.5f;
  Ref<Transform> _ricochetLeftPoint;
  Ref<Transform> _ricochetRightPoint;
  Ref<GameObject> _ricochetParticle;
  std::vector<Ref<GameObject>> _whomIllKill;
  std::vector<Ref<GameObject>> _whomIllDetonate;
  std::vector<Ref<GameObject>> _whomIllBreake;
  std::vector<Ref<GameObject>> _whomIllFall;
  bool _isMultiTargeted = false;
  Ref<Transform> _targetPointLeft;
  Ref<Transform> _targetPointRight;
  Ref<Transform> _targetPointForward;
  std::vector<Ref<GameObject>> _whomIllKillMultiTarget;
  std::vector<Ref<GameObject>> _whomIllDetonateMultiTarget;
  std::vector<Ref<GameObject>> _whomIllBreakeMultiTarget;
  std::vector<Ref<GameObject>> _whomIllFallMultiTarget;

  Vector3 _targetPointPos;
  Vector3 _flyTargetPos;
  Vector3 _flyStartPos;
  float _bodyFlyTimer = 0.0f;
  float _bodyFlyingTime = 0.0f;
  float _currentFlyHeight = 0.0f;
  bool _isRicoFlying = false;
  bool _isBodyFlying = false;
  bool _isFlyDestinationForward = false;
  bool _isFlyDestinationRight = false;
  bool _isFlyDestinationLeft = false;
};

}  // namespace klonkeroo
