/*
 * Hands the camera on at the first trigger contact by an object tagged Player, then switches its
 * own object off.
 */
#include "player/CameraTargetPoint.h"

#include "core/GameController.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

void CameraTargetPoint::OnTriggerEnter(Collider& other) {
  if (!_isActive || !other.CompareTag("Player")) return;
  _isActive = false;
  if (GameController* controller = GameController::Instance.Get())
    controller->GoToNextCameraPoint(GetGameObject());
  GetGameObject().SetActive(false);
}

}  // namespace klonkeroo
