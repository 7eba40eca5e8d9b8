// A blow on a fallen body: every simulated bone of the enemy's ragdoll goes with it, and its
// first hard landing after that is heard.

#include <algorithm>

#include "core/GameController.h"
#include "enemies/BodyLaunch.h"
#include "enemies/Enemy.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"

namespace klonkeroo {

namespace {

// Metres a second at which a bone meeting the ground is a landing, and at which it is as loud as
// a landing gets; a landing just past the first is heard at the softest volume.
constexpr float kHardLanding = 3.0f;
constexpr float kLoudestLanding = 12.0f;
constexpr float kSoftestThud = 0.3f;

}  // namespace

void Enemy::LaunchBody(Rigidbody& struck, Vector3 velocity) {
  std::vector<Rigidbody*> bones;
  for (const Ref<Rigidbody>& ref : _ragdollRb) {
    Rigidbody* bone = ref.Get();
    // Bones moved by code (a body on its scripted flight) are not the blow's to move.
    if (bone == nullptr || bone->IsKinematic || !bone->IsActiveAndEnabled()) continue;
    if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
  }
  const auto at = std::find(bones.begin(), bones.end(), &struck);
  if (at == bones.end()) {
    struck.Velocity = velocity;
    return;
  }
  std::vector<BoneState> states;
  states.reserve(bones.size());
  for (Rigidbody* bone : bones)
    states.push_back({bone->Mass, bone->Position(), bone->Velocity, bone->AngularVelocity});
  klonkeroo::LaunchBody(states, static_cast<std::size_t>(at - bones.begin()), velocity);
  // Heard once: a body launched again after it landed has had its thud.
  if (!_landed) _landingToHear = true;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    bones[i]->Velocity = states[i].Velocity;
    bones[i]->AngularVelocity = states[i].AngularVelocity;
  }
}

void Enemy::BodyMetGround(float speed) {
  if (!_landingToHear || speed < kHardLanding) return;
  _landingToHear = false;
  _landed = true;
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->Sound) return;
  if (SoundManager* sounds = SoundManager::Instance.Get()) {
    sounds->PlayThud(std::clamp(speed / kLoudestLanding, kSoftestThud, 1.0f));
  }
}

void Enemy::SettleBody() {
  for (const Ref<Rigidbody>& ref : _ragdollRb) {
    if (Rigidbody* bone = ref.Get()) {
      bone->Velocity = Vector3{};
      bone->AngularVelocity = Vector3{};
    }
  }
}

}  // namespace klonkeroo
