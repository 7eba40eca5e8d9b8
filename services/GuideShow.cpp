/*
 * Switches on a swipe hint when a collider tagged "Bat" enters the trigger; nothing here clears
 * the flag, so later entries change nothing.
 */
#include "services/GuideShow.h"

#include "platform/animation/Animator.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/Collider.h"

namespace klonkeroo {

void GuideShow::OnTriggerEnter(Collider& other) {
  if (_isShowing || !other.GetGameObject().CompareTag("Bat")) return;
  _isShowing = true;
  if (GameObject* line = _line.Get()) line->SetActive(true);
  if (GameObject* finger = _finger.Get()) finger->SetActive(true);
  if (Animator* animation = _fingerAnimation.Get()) animation->SetEnabled(true);
}

}  // namespace klonkeroo
