#pragma once
// A hint along the path: when the player rides into it, the crosshair appears and stays.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;

class IngameCrosshairTipObject : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  friend void RegisterPlayerTypes();

  Ref<GameObject> _crosshair;
};

}  // namespace klonkeroo
