#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

void VirtualCamera::SetLookAt(Transform* target) {
  _lookAt = Ref<Transform>(target);
}

void VirtualCamera::ClearLookAt() {
  _lookAt.Reset();
}

Transform* VirtualCamera::LookAt() const {
  return _lookAt.Get();
}

void VirtualCamera::LateUpdate() {
  const Transform* target = _lookAt.Get();
  if (target == nullptr) return;
  Transform& self = GetTransform();
  const Vector3 direction = target->Position() - self.Position();
  // A target where the camera stands gives no direction to face: hold the current one.
  if (direction.SqrMagnitude() < 1e-12f) return;
  const Quaternion goal = Quaternion::LookRotation(direction, Vector3::Up());
  if (TurnSmoothness <= 0.0f) {
    self.SetRotation(goal);
    return;
  }
  const float share = 1.0f - std::exp(-TurnSmoothness * Time::DeltaTime());
  self.SetRotation(Quaternion::Slerp(self.Rotation(), goal, share));
}

}  // namespace klonkeroo
