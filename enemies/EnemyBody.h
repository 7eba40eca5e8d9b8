#pragma once
// A body part of an enemy. Contacts with the bat, a thrown weapon or a falling weight become
// blows on the part's enemy; a part that took a blow stops taking more.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Enemy;

class EnemyBody : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  friend struct EnemyRegistration;

  void DisableOwnCollider();
  void MoveToEnemyParts(GameObject& object);

  Ref<Enemy> _myEnemy;
};

}  // namespace klonkeroo
