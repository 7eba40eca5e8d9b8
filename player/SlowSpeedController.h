#pragma once
// The slow-down sensor: a trigger riding ahead of the player rig. An enemy's deadly collider or
// a blocking prop coming into it brakes the player, so the player meets it slowly or stands in
// front of it until it is dealt with. It also raises the lessons of the first two levels.

#include "platform/objects/Component.h"

namespace klonkeroo {

class SlowSpeedController : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  void EnemyInRange(Collider& other);
  void BlockingPropInRange(Collider& other);
};

}  // namespace klonkeroo
