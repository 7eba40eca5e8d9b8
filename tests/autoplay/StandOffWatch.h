#pragma once
// A test component that joins every scene of a run and watches where the walkers stop: at the
// frame a living listed enemy stops walking towards a living player, it notes how far the enemy
// stands from the player across the ground and how far off the middle of the view.

#include <cstdint>
#include <map>

#include "platform/objects/Component.h"

namespace klonkeroo::test {

class StandOffWatch : public Component {
 public:
  std::int32_t Stands = 0;
  float Nearest = 0.0f;  // metres, of all stands
  float Farthest = 0.0f;
  float WidestBearing = 0.0f;  // degrees off the camera's forward

  void Update() override;

 private:
  std::map<const void*, bool> _walking;  // by enemy, last frame
};

// Registers StandOffWatch, once.
void RegisterStandOffWatch();

}  // namespace klonkeroo::test
