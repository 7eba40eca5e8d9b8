#include "enemies/EnemyHealthbarUI.h"

#include "platform/objects/Transform.h"
#include "platform/ui/Image.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {
namespace {

// The pulse swells the panel by a fifth and shrinks it back once the swell has settled.
constexpr float kPulseGrowth = 1.2f;
constexpr float kPulseTime = 0.2f;
constexpr float kPulseReturnDelay = 0.3f;

}  // namespace

void EnemyHealthbarUI::ShowHealthbar() {
  GameObject* panel = _healthbarPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  _defaultScale = panel->GetTransform().LocalScale();
}

void EnemyHealthbarUI::UpdateHealthbar(std::int32_t current, std::int32_t total) {
  if (Image* filler = _filler.Get()) {
    // A bar of no blows at all has nothing to show; its fill stays as it is.
    if (total > 0) filler->SetFillAmount(static_cast<float>(current) / static_cast<float>(total));
    // A count without a colour of its own keeps the one the bar shows.
    if (current >= 0 && static_cast<std::size_t>(current) < _fillerColors.size()) {
      filler->Color = _fillerColors[static_cast<std::size_t>(current)];
    }
  }
  GameObject* panel = _healthbarPanel.Get();
  if (panel == nullptr) return;
  Ref<Transform> bar(panel->GetTransform());
  StartRoutine(
      LerpFunctions::LocalScaleWithDelay(0.0f, bar, _defaultScale * kPulseGrowth, kPulseTime));
  StartRoutine(
      LerpFunctions::LocalScaleWithDelay(kPulseReturnDelay, bar, _defaultScale, kPulseTime));
}

void EnemyHealthbarUI::HideHealthbar() {
  if (GameObject* panel = _healthbarPanel.Get()) panel->SetActive(false);
}

}  // namespace klonkeroo
