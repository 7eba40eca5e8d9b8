/*
 * Swaps the whole model for its separate cells when a Death collider enters, then passes their
 * bodies to Burst with a lifetime of two seconds.
 */
#include "props/DestroyableBox.h"

#include "platform/physics/Collider.h"
#include "props/PropActions.h"

namespace klonkeroo {

namespace {

constexpr float kPieceLifetime = 2.0f;

}  // namespace

void DestroyableBox::OnTriggerEnter(Collider& other) {
  if (!_isAlive || !other.GetGameObject().CompareTag("Death")) return;
  // Cleared first, so later Death colliders cannot burst the cells again.
  _isAlive = false;
  if (GameObject* whole = _wholeModel.Get()) whole->SetActive(false);
  if (GameObject* cells = _cellsContainer.Get()) cells->SetActive(true);
  props::Burst(*this, _cellsRb, kPieceLifetime);
}

}  // namespace klonkeroo
