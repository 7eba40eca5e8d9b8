#pragma once
// A test component that joins every scene of a run and records, as events of the run, how close
// the fight comes to the player:
// - "felled": a listed enemy dies while the player stands (its kind, how far it stood from the
//   eye across the ground, and whether the bat was moving: a swing's kill);
// - "rideStop": the ride comes to a stand with a living listed enemy ahead (the nearest one's
//   kind and distance);
// - "defeatClearance": two real seconds after a defeat, the least distance there was in that
//   time between the camera and the head of any enemy near it, and the distance at the end.
// With BluntBat set, the bat never lands a blow (its collider is off), so the walkers reach the
// player.

#include <cstdint>
#include <map>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo::test {

class ReachWatch : public Component {
 public:
  bool BluntBat = false;

  void Update() override;

 private:
  void WatchDeaths();
  void WatchRide();
  void WatchDefeat();

  std::map<const void*, bool> _alive;  // by listed enemy, last frame
  Vector3 _lastRig;
  bool _hasLastRig = false;
  bool _riding = false;
  bool _playerWasAlive = true;
  float _sinceDefeat = -1.0f;  // real seconds, while watching a defeat
  float _nearestAfterDefeat = 0.0f;
  const void* _scene = nullptr;
};

// The same watch with the bat made blunt.
class BluntReachWatch : public ReachWatch {
 public:
  BluntReachWatch() { BluntBat = true; }
};

// Registers ReachWatch and BluntReachWatch, once.
void RegisterReachWatch();

}  // namespace klonkeroo::test
