// A blow on a fallen body: every simulated bone of the enemy's ragdoll goes with it.

#include <algorithm>

#include "enemies/BodyLaunch.h"
#include "enemies/Enemy.h"
#include "platform/physics/Rigidbody.h"

namespace klonkeroo {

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
  for (Rigidbody* bone : bones) states.push_back({bone->Mass, bone->Position(), bone->Velocity, bone->AngularVelocity});
  klonkeroo::LaunchBody(states, static_cast<std::size_t>(at - bones.begin()), velocity);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    bones[i]->Velocity = states[i].Velocity;
    bones[i]->AngularVelocity = states[i].AngularVelocity;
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
