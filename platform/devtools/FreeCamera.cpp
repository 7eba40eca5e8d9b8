/*
 * Keeps the flyer's pose as a position, yaw and pitch, taken over by Detach and advanced by Fly
 * while active.
 */
#include "platform/devtools/FreeCamera.h"

#include <algorithm>

#include "platform/objects/Transform.h"

namespace klonkeroo {

void FreeCamera::Detach(const Transform& camera) {
  _position = camera.Position();
  const Vector3 euler = camera.EulerAngles();
  _yaw = euler.y;
  // Pitch read back in [0, 360): below the horizon is 0..90, above it 270..360.
  _pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
  _active = true;
}

void FreeCamera::Fly(const FlyInput& input, float realSeconds) {
  if (!_active) return;
  _yaw += input.YawDegrees;
  // Stopping short of straight up or down keeps the view from tipping over.
  _pitch = std::clamp(_pitch + input.PitchDegrees, -89.0f, 89.0f);
  // Taken after steering, so movement follows this frame's heading.
  const Quaternion turn = Rotation();
  const float speed = (input.Fast ? kFastSpeed : kSpeed) * realSeconds;
  _position = _position + turn * Vector3::Forward() * (input.Forward * speed) +
              turn * Vector3::Right() * (input.Right * speed) + Vector3::Up() * (input.Up * speed);
}

}  // namespace klonkeroo
