#pragma once
// A look target of a bonus level: when the player reaches it, the camera turns to the next one.

#include "platform/objects/Component.h"

namespace klonkeroo {

class CameraTargetPoint : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  friend void RegisterPlayerTypes();

  bool _isActive = true;
};

}  // namespace klonkeroo
