#pragma once
// On a ragdoll bone: a bat or a thrown weapon striking the bone launches it with one of a few
// fixed velocities chosen by the direction of the swing, rather than leaving the push to the
// physics engine. This is what sends a dead body sailing.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Enemy;
class Rigidbody;

class RagdollForce : public Component {
 public:
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  // Reloads the level; for binding in scene data.
  void ReloadScene();

 private:
  friend struct EnemyRegistration;

  void Launch(Vector3 velocity, float rage);
  static Vector3 AsThePlayerSeesIt(Vector3 velocity);

  Ref<Enemy> _myEnemy;
  Ref<Rigidbody> _rb;
  float _maxVelocityX = 200.0f;
};

}  // namespace klonkeroo
