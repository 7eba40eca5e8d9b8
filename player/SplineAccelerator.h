#pragma once
// A boost zone on the path: the player entering it gets a burst of path speed, once.

#include "platform/objects/Component.h"

namespace klonkeroo {

class MeshRenderer;

class SplineAccelerator : public Component {
 public:
  float SpeedAcclKoef = 2.0f;   // extra path speed
  float SpeedAccTimer = 0.75f;  // seconds to ramp up, and to ramp down
  float SpeedTimer = 3.0f;      // seconds at full boost

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  friend void RegisterPlayerTypes();

  Ref<Collider> _triggerCollider;
  // A marker for whoever lays out the level; players never see it.
  Ref<MeshRenderer> _mesh;
};

}  // namespace klonkeroo
