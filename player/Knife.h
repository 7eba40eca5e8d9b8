#pragma once
// A thrown knife or ball. It flies point first in a straight line at a fixed speed, and drops
// as a plain physics body when it meets plain scenery or a target that stops it.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;

class Knife : public Component {
 public:
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  void StartFlying();
  // A target took the blow: the object stops flying and falls where it is.
  void FallDown();

 private:
  friend void RegisterPlayerTypes();

  void DropOnScenery();
  void ShowTrail(bool shown);
  void BecomeFallingBody();
  int LayersMet() const;

  Ref<GameObject> _trail;
  Ref<Collider> _liveCollider;
  bool _isFlying = false;
  float _flyingSpeed = 100.0f;
  float _flyingTime = 0.0f;
  // The surface the flight last stopped at, and whether a physics step has felt it since.
  Ref<Collider> _arrivedAt;
  bool _steppedSinceArrival = true;
};

}  // namespace klonkeroo
