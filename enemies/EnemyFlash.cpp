// How a struck figure looks: white for a moment of real time, then its own colours again,
// darkened once it has fallen. The whole figure is tinted, renderer by renderer, so a fallen
// enemy keeps its shirt and skin (only duller) and the materials it shares with the living are
// left alone.

#include "enemies/Enemy.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/render/Renderer.h"
#include "platform/timing/Routine.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

namespace {

// Real time, not game time: the hit-stop and the slow motion after a kill would stretch it.
constexpr float kFlashSeconds = 0.1f;
constexpr Color kFlash{1.0f, 1.0f, 1.0f, 0.8f};
// A fallen body goes halfway toward a dark shade of the death colour.
constexpr float kFallenPull = 0.5f;
constexpr float kFallenShade = 0.5f;

}  // namespace

Color Enemy::FallenTint() const {
  const Color death = _deathMaterial ? _deathMaterial->GetColor() : Color::Black();
  return {death.r * kFallenShade, death.g * kFallenShade, death.b * kFallenShade, kFallenPull};
}

void Enemy::TintBody(const Color& tint) {
  for (Renderer* renderer : GetGameObject().GetComponentsInChildren<Renderer>(true))
    renderer->Tint = tint;
}

void Enemy::FlashBody() {
  TintBody(kFlash);
  _flashEnd = Time::UnscaledTime() + kFlashSeconds;
  if (_flashRoutine) StopRoutine(_flashRoutine);
  _flashRoutine = StartRoutine(EndFlash());
}

Routine Enemy::EndFlash() {
  while (Time::UnscaledTime() < _flashEnd) co_await WaitForNextFrame{};
  TintBody(IsAlive ? Color::Clear() : FallenTint());
  _flashRoutine = {};
}

}  // namespace klonkeroo
