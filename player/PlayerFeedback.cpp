// What the player feels of a hit beyond the body flying: the view shaken for a moment.

#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "player/Player.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

// Gain and length of a kill's shake: felt, never enough to lose the aim.
constexpr float kKillShake = 1.0f;
constexpr float kKillShakeTime = 0.25f;

}  // namespace

void Player::ShakeCamera() {
  VirtualCamera* camera = _playCamera.Get();
  CameraNoise* noise = camera != nullptr ? camera->GetComponent<CameraNoise>() : nullptr;
  if (noise == nullptr) return;
  StartRoutine(
      LerpFunctions::SmoothCameraShake(Ref<CameraNoise>(noise), kKillShake, kKillShakeTime));
}

}  // namespace klonkeroo
