#pragma once
// The player's first-person camera. Given something to look at, it turns towards it smoothly
// each frame, after everything else has moved; with nothing to look at it leaves its rotation
// to whoever else turns it (tweens on its local angles).

#include "platform/math/Quaternion.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class VirtualCamera : public Component {
 public:
  // How quickly it turns, per second: each frame closes 1 - exp(-TurnSmoothness x dt) of the
  // remaining angle, so the feel doesn't change with the frame rate. 0 or less turns at once.
  float TurnSmoothness = 6.0f;

  // Starts looking at `target` (nullptr: stops). A destroyed target counts as none.
  void SetLookAt(Transform* target);
  void ClearLookAt();
  Transform* LookAt() const;

  // Turns towards the target, then shakes by the object's CameraNoise, if it has one (the shake
  // of the last frame is taken out first, so it never builds up or drifts the aim).
  void LateUpdate() override;

 private:
  friend void RegisterCameraTypes();
  void TurnToTarget();
  Ref<Transform> _lookAt;
  Quaternion _shake;  // applied on top of the aim last frame
  float _noiseClock = 0.0f;
};

}  // namespace klonkeroo
