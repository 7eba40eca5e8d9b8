#pragma once
// A swipe hint placed in the level: when the bat first reaches its volume, a line and an
// animated finger appear, and stay.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Collider;

class GuideShow : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  friend void RegisterServiceTypes();

  Ref<GameObject> _line;
  Ref<GameObject> _finger;
  Ref<Animator> _fingerAnimation;
  bool _isShowing = false;
};

}  // namespace klonkeroo
