#pragma once
// A UI button: a click on its object calls its listeners while it is interactable.

#include <functional>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {

class Button : public Component {
 public:
  // A button that is not interactable ignores clicks (the UI shows it greyed out).
  bool Interactable = true;

  void AddListener(std::function<void()> listener);
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t ListenerCount() const { return _listeners.size(); }

  // Calls every listener in the order they were added, when the button is interactable and
  // active. A listener may add or remove listeners; the change applies from the next click.
  void Click();

  void OnPointerClick(const PointerEvent& event) override;

 private:
  std::vector<std::function<void()>> _listeners;
};

}  // namespace klonkeroo
