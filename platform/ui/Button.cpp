#include "platform/ui/Button.h"

#include <utility>

namespace klonkeroo {

void Button::AddListener(std::function<void()> listener) {
  if (listener) _listeners.push_back(std::move(listener));
}

void Button::Click() {
  if (!Interactable || !IsActiveAndEnabled()) return;
  // Copied, so a listener that clears the list (or destroys this button) does not pull the
  // vector out from under the loop.
  const std::vector<std::function<void()>> listeners = _listeners;
  for (const auto& listener : listeners) listener();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) { Click(); }

}  // namespace klonkeroo
