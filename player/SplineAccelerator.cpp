/*
 * Hides its marker on waking, then hands its three boost numbers to the player at the first Player
 * collider to enter, switching its trigger off beforehand so the boost is not given again.
 */
#include "player/SplineAccelerator.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Player.h"

namespace klonkeroo {

void SplineAccelerator::Awake() {
  if (MeshRenderer* marker = _mesh.Get()) marker->SetEnabled(false);
}

void SplineAccelerator::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (Collider* trigger = _triggerCollider.Get()) trigger->SetEnabled(false);
  if (Player* player = Player::Instance.Get())
    player->IncreaseSplineSpeed(SpeedAcclKoef, SpeedAccTimer, SpeedTimer);
}

}  // namespace klonkeroo
