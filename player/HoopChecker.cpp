/*
 * Answers the first trigger contact by an object tagged EnemyBone with cheers and an effect, and
 * ignores later ones.
 */
#include "player/HoopChecker.h"

#include "core/GameController.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/Collider.h"
#include "services/SoundManager.h"

namespace klonkeroo {

void HoopChecker::OnTriggerEnter(Collider& other) {
  if (!_isEmpty || !other.GetGameObject().CompareTag("EnemyBone")) return;
  GameController* controller = GameController::Instance.Get();
  SoundManager* sounds = SoundManager::Instance.Get();
  if (controller != nullptr && controller->Sound && sounds != nullptr) sounds->PlayCheers();
  // Cleared even when the sound is off or missing, so the hoop still counts just once.
  _isEmpty = false;
  if (GameObject* fx = _fxParticle.Get()) fx->SetActive(true);
}

}  // namespace klonkeroo
