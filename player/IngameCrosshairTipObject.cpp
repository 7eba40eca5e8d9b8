/*
 * Switches the crosshair object on when something tagged Player touches the trigger; nothing here
 * switches it off again.
 */
#include "player/IngameCrosshairTipObject.h"

#include "platform/objects/GameObject.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

void IngameCrosshairTipObject::OnTriggerEnter(Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  if (GameObject* crosshair = _crosshair.Get()) crosshair->SetActive(true);
}

}  // namespace klonkeroo
