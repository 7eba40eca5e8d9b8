/*
 * Animates the bar by starting tweens from tween/LerpFunctions instead of stepping anything per
 * frame. Start records the authored scale and damage position, then collapses the bar to zero, so
 * the later grow-in and each damage figure have values to return to. The filler and damage tweens
 * keep their handles, letting a new blow cancel the ones still running.
 */
#include "enemies/EnemyHealthbar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/objects/Transform.h"
#include "platform/render/TextMesh.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {
namespace {

constexpr float kGrowTime = 0.3f;
constexpr float kFillerTime = 0.3f;
// The damage figure rises half a metre, starts shrinking once it has been read and is gone
// just after it stops rising.
constexpr float kDamageRise = 0.5f;
constexpr float kDamageRiseTime = 0.7f;
// Shrinking runs from 0.4 s to 0.4 + 0.3 = 0.7 s, ending together with the rise; the object is
// switched off 0.1 s later.
constexpr float kDamageShrinkDelay = 0.4f;
constexpr float kDamageShrinkTime = 0.3f;
constexpr float kDamageHideDelay = 0.8f;

// Whole amounts read without a decimal ("3"), others with one ("2.5").
std::string Amount(float value, bool withDecimal) {
  char text[64];
  if (withDecimal) {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  } else {
    // Truncating first stops "%.0f" from rounding up.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::trunc(value)));
  }
  return text;
}

}  // namespace

void EnemyHealthbar::Start() {
  Transform& bar = GetTransform();
  // Must be read before the scale is zeroed below, or ShowHealthbar would grow the bar to nothing.
  _defaultScale = bar.LocalScale();
  if (Transform* filler = _healthBarFiller.Get()) filler->SetLocalScale(Vector3::One());
  bar.SetLocalScale(Vector3::Zero());
  if (TextMesh* damage = _damageText.Get()) {
    _damageTextPos = damage->GetTransform().LocalPosition();
    damage->GetGameObject().SetActive(false);
  }
}

void EnemyHealthbar::ShowHealthbar() {
  StartRoutine(LerpFunctions::LocalScale(Ref<Transform>(GetTransform()), _defaultScale, kGrowTime));
}

void EnemyHealthbar::HideHealthbar() {
  StartRoutine(
      LerpFunctions::LocalScale(Ref<Transform>(GetTransform()), Vector3::Zero(), kGrowTime));
}

void EnemyHealthbar::ShowDamage(float damage) {
  TextMesh* figure = _damageText.Get();
  if (figure == nullptr) return;
  // A damage of 3 reads "-3" and 2.5 reads "-2.5"; 2.96 has a fraction too, so it rounds to
  // "-3.0".
  figure->SetText("-" + Amount(damage, damage - std::trunc(damage) > 0.0f));
  Transform& place = figure->GetTransform();
  // An interrupted figure may be halfway up and partly shrunk, so both values are reset.
  place.SetLocalPosition(_damageTextPos);
  place.SetLocalScale(Vector3::One());
  figure->GetGameObject().SetActive(true);

  // The figure of an earlier blow must not move, shrink or hide this one.
  for (RoutineHandle* running : {&_damageMove, &_damageScale, &_damageHide}) {
    if (*running) StopRoutine(*running);
    *running = {};
  }
  const Ref<Transform> moved(place);
  _damageScale = StartRoutine(LerpFunctions::LocalScaleWithDelay(
      kDamageShrinkDelay, moved, Vector3::Zero(), kDamageShrinkTime));
  _damageMove = StartRoutine(LerpFunctions::LocalLinearMovement(
      moved, _damageTextPos + Vector3{0.0f, kDamageRise, 0.0f}, kDamageRiseTime));
  _damageHide = StartRoutine(
      LerpFunctions::Deactivate(Ref<GameObject>(figure->GetGameObject()), kDamageHideDelay));
}

void EnemyHealthbar::UpdateValue(float value, float healthCounter) {
  if (TextMesh* label = _healthText.Get()) {
    label->SetText(Amount(healthCounter, healthCounter != std::trunc(healthCounter)));
  }
  if (_fillerTween) StopRoutine(_fillerTween);
  // Only x carries the fraction: 0.4 leaves the filler at 40% of its full width.
  _fillerTween = StartRoutine(
      LerpFunctions::LocalScale(_healthBarFiller, Vector3{value, 1.0f, 1.0f}, kFillerTime));
}

}  // namespace klonkeroo
