#pragma once
// A crate that bursts into boards when an enemy's deadly collider runs into it.

#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;
class Rigidbody;

class DestroyableBox : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  bool IsAlive() const { return _isAlive; }

 private:
  friend struct PropRegistration;

  Ref<GameObject> _wholeModel;
  Ref<GameObject> _cellsContainer;
  std::vector<Ref<Rigidbody>> _cellsRb;
  bool _isAlive = true;
};

}  // namespace klonkeroo
