#pragma once
// Marks the end of the level's path. The player's body notices the "Finish" collider itself; this
// only makes the zone findable.

#include "platform/objects/Component.h"

namespace klonkeroo {

class FinishZone : public Component {
 public:
  static inline Ref<FinishZone> Instance;

  void Awake() override;
};

}  // namespace klonkeroo
