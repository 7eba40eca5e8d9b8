#pragma once
// A camera of the developer's own: detached from the player's rig it flies where it is steered,
// and the scene is drawn from it; reattached, the game's camera is seen again. The game's
// camera object is never moved for good: the renderer borrows the pose for the draw only.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace klonkeroo {

class Transform;

struct FlyInput {
  float Forward = 0.0f;  // -1..1
  float Right = 0.0f;
  float Up = 0.0f;
  float YawDegrees = 0.0f;  // turn this frame
  float PitchDegrees = 0.0f;
  bool Fast = false;
};

class FreeCamera {
 public:
  static constexpr float kSpeed = 6.0f;  // metres per second
  static constexpr float kFastSpeed = 24.0f;

  bool Active() const { return _active; }
  // Starts where `camera` is, looking where it looks.
  void Detach(const Transform& camera);
  void Reattach() { _active = false; }
  // Moves by real time, not game time: it flies while the game is paused.
  void Fly(const FlyInput& input, float realSeconds);

  Vector3 Position() const { return _position; }
  Quaternion Rotation() const { return Quaternion::Euler(_pitch, _yaw, 0.0f); }

 private:
  bool _active = false;
  Vector3 _position;
  float _yaw = 0.0f;
  float _pitch = 0.0f;
};

}  // namespace klonkeroo
