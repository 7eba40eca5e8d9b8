#pragma once
// A coin along the path: struck by the bat or a thrown weapon it counts towards the level's coins,
// flies into the rig's money point and vanishes. A thrown weapon stops on it.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Collider;

class Money : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTap() override;

 private:
  friend struct PropRegistration;

  Ref<Animator> _coinAnimator;
  Ref<GameObject> _getMoneyFX;
};

}  // namespace klonkeroo
