#pragma once
// A level prop the player's weapons knock away: it waits as a trigger that stops the player in
// front of it, and flies up and away from the side it is struck on, letting the player ride on.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;
class Rigidbody;
class SphereCollider;

class PhysicalThrowable : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  friend void RegisterPlayerTypes();

  void FlyAwayFrom(const GameObject& striker, float lift);

  Ref<Collider> _solidCollider;
  Ref<SphereCollider> _slowDownSphere;
  Ref<Rigidbody> _solidRb;
  Ref<GameObject> _guide;
};

}  // namespace klonkeroo
