#pragma once
// A projectile thrown or shot by an enemy: a rocket, a ball, a bomb, a barrel, a giant's
// missile. It flies at the player's aim point, homing or straight, and defeats the player if it
// gets there; struck by the bat or a thrown weapon, its Behaviour decides what comes next: back
// to the thrower (where it may blow up), off to a pane of glass, back but aside, or into pieces.

#include <vector>

#include "enemies/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Enemy;
class Glass;
class Rigidbody;

class Bullet : public Component {
 public:
  Behaviour State = Behaviour::BackToEnemyAndBlow;
  // Where a struck projectile flies: its thrower's shot point, or the glass.
  Ref<Transform> _myEnemy;
  // The thrower, for the kinds that go back to it.
  Ref<Enemy> _targetEnemy;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // Launched from the hand at the player; `myEnemy` is where a struck projectile goes back to.
  void StartFlying(Transform* myEnemy, bool isBall, bool isDirectly);
  // Bursts at `hitPos`; a bomb also kills its kill list.
  void ShowHitAndDisable(bool isBomb, Vector3 hitPos);
  // Reached the player.
  void StopMoveToPlayer();
  // A projectile on show only: harmless, gone three seconds later.
  void TestMode();

 private:
  friend struct EnemyRegistration;

  void Turn(float degrees);
  void PlayEffect(GameObject* effect, const Vector3* at);
  bool ThrowerDied() const;

  float _moveSpeed = 5.0f;
  Ref<GameObject> _batHitFx;
  Ref<GameObject> _hitFx;
  Ref<GameObject> _trail;
  Ref<GameObject> _trailAfterPlayerHit;
  Ref<Animator> _rotateAnimator;
  Ref<Transform> _whatToRotate;
  std::vector<Ref<Enemy>> _killingList;
  // Panes broken by the blast, and the pane a glass-breaking projectile is sent to (the pane
  // breaks itself when the struck projectile reaches it).
  std::vector<Ref<Glass>> _glassList;
  Ref<Glass> _whatINeedToBreak;
  Ref<GameObject> _wholeModel;
  Ref<GameObject> _cellsContainer;
  std::vector<Ref<Rigidbody>> _cellsRb;
  bool _isFlyingToPlayer = false;
  bool _isFlyingDirectly = true;
  bool _isFlyingDirectlyToEnemy = true;
  bool _isFlyingToEnemy = false;
  bool _hasWhatToRotate = false;
};

}  // namespace klonkeroo
