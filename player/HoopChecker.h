#pragma once
// A hoop in the level: the first ragdoll through it gets a cheer and a burst of confetti.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;

class HoopChecker : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  friend void RegisterPlayerTypes();

  Ref<GameObject> _fxParticle;
  bool _isEmpty = true;
};

}  // namespace klonkeroo
