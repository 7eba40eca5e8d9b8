#pragma once
// A body part of an enemy. Contacts with the bat, a thrown weapon, a struck-back projectile or a
// falling weight become blows on the part's enemy; a part that took a blow stops taking more.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Enemy;

class EnemyBody : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  // A tap on a body part is a tap on its enemy.
  void OnTap() override;

 private:
  friend struct EnemyRegistration;

  // The bat touching a solid part: a blow, and the first taken one slows an arena's time.
  void BatCollision(Enemy& enemy, Vector3 at);
  // A projectile the player struck back reaching the part: a blow, and it bursts there (a bomb
  // kind's own return blows up).
  void StruckBackProjectile(Enemy& enemy, GameObject& ball);
  void DisableOwnCollider();
  void MoveToEnemyParts(GameObject& object);

  Ref<Enemy> _myEnemy;
};

}  // namespace klonkeroo
