/*
 * Helpers without state of their own, which look up the controller, player or sound manager at
 * each call and do nothing, or return null or false, when the one they need is missing.
 */
#include "props/PropActions.h"

#include "core/GameController.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo::props {

namespace {

constexpr float kBurstSpread = 30.0f;
constexpr float kBurstLift = 20.0f;

}  // namespace

SoundManager* Sounds() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->Sound) return nullptr;
  return SoundManager::Instance.Get();
}

void Burst(Component& host, const std::vector<Ref<Rigidbody>>& pieces, float lifetime) {
  for (const Ref<Rigidbody>& ref : pieces) {
    Rigidbody* piece = ref.Get();
    if (piece == nullptr) continue;
    // Speed grows with the piece's distance from its parent's origin: local (0.5, 0, 0) gives (15,
    // 20, 0), and a piece at the origin goes straight up at 20.
    const Vector3 out =
        piece->GetTransform().LocalPosition() * kBurstSpread + Vector3{0, kBurstLift, 0};
    piece->Velocity = out;
    piece->AngularVelocity = out;
    host.StartRoutine(LerpFunctions::Deactivate(&piece->GetGameObject(), lifetime));
  }
}

bool AimThrowAt(Transform& target, const std::string& line) {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  if (controller == nullptr || !controller->KnifeLevel || player == nullptr) return false;
  // Logged only once the tap counts, so a bat level stays silent.
  Debug::Log(line);
  player->LastKnifeTargetTime = Time::GameTime();
  player->LastKnifeTarget = &target;
  return true;
}

void EndSlowDown() {
  // Nothing here notes who called, so a prop has to call this just once for its own slow-down.
  if (Player* player = Player::Instance.Get()) player->DecreaseSlowDownCounter();
}

bool TaggedBatOrKnife(const GameObject& object) {
  return object.CompareTag("Bat") || object.CompareTag("Knife");
}

}  // namespace klonkeroo::props
