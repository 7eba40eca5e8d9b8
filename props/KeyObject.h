#pragma once
// A key along the path: struck by the bat or a thrown weapon it is saved at once (so a level lost
// afterwards keeps it), flies into the rig's key point and vanishes. A thrown weapon flies on.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Collider;

class KeyObject : public Component {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTap() override;

 private:
  friend struct PropRegistration;

  Ref<Animator> _keyAnimator;
  Ref<GameObject> _getKeyFX;
};

}  // namespace klonkeroo
