#pragma once
// The shape an object touches others with. The trigger hooks of Component receive it. This is
// the common part; each shape (SphereCollider, and the box and capsule of the physics layer)
// derives from it.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider : public Component {
 public:
  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing.
  bool IsTrigger = false;

 protected:
  Collider() = default;
};

}  // namespace klonkeroo
