#include "platform/render/ButtonTint.h"

#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"

namespace klonkeroo {

std::optional<Color> ButtonTint::Tint() const {
  if (!Enabled()) return std::nullopt;
  if (_pressed) return PressedColor;
  if (Selected) return SelectedColor;
  return std::nullopt;
}

void ButtonTint::OnPointerDown(const PointerEvent& /*event*/) {
  _pressed = true;
}

void ButtonTint::OnPointerUp(const PointerEvent& /*event*/) {
  _pressed = false;
}

void ButtonTint::OnPointerClick(const PointerEvent& /*event*/) {
  // Only what the button itself would act on: a greyed-out button does not toggle.
  const Button* button = GetGameObject().GetComponent<Button>();
  if (button != nullptr && button->Interactable && button->IsActiveAndEnabled())
    Selected = !Selected;
}

}  // namespace klonkeroo
