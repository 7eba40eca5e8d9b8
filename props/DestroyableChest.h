#pragma once
// A treasure chest: a thrown weapon or an explosion swings its lid open and its coins fly to the
// player; each chest opened adds to the level's win money once.

#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;

class DestroyableChest : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTap() override;

  void OpenChest();
  bool IsOpen() const { return _isOpen; }

 private:
  friend struct PropRegistration;

  Ref<Transform> _chestDoor;
  std::vector<Ref<Transform>> _chestMoney;
  Ref<GameObject> _slowDownSphere;
  bool _isOpen = false;
};

}  // namespace klonkeroo
