#pragma once
// A UI button: a click on its object calls its listeners while it is interactable, then the
// operation its scene data binds it to.
//
// A level screen made in a scene file binds a button like this:
//   {"type": "Button", "fields": {"Target": {"ref": "LevelPicker"}, "Operation": "OpenLevel",
//                                 "Argument": "Int", "IntArgument": 3}}
// where OpenLevel is registered on the target's type with .Call("OpenLevel", &T::OpenLevel).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/ui/ButtonArgument.h"

namespace klonkeroo {

class Button : public Component {
 public:
  // A button that is not interactable ignores clicks (the UI shows it greyed out).
  bool Interactable = true;

  // The bound operation: no Target (or a destroyed one) binds nothing. An Operation the
  // target's type did not register, or one whose argument is not Argument, is an engine
  // error reported at the first click that finds it, and never called.
  Ref<Component> Target;
  std::string Operation;
  ButtonArgument Argument = ButtonArgument::None;
  std::int32_t IntArgument = 0;
  bool BoolArgument = false;

  void AddListener(std::function<void()> listener);
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t ListenerCount() const { return _listeners.size(); }

  // Calls every listener in the order they were added, then the bound operation, when the
  // button is interactable and active. A listener may add or remove listeners; the change
  // applies from the next click.
  void Click();

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void CallBinding();

  std::vector<std::function<void()>> _listeners;
  // A broken binding is reported once per button, not at every tap on it.
  bool _bindingReported = false;
};

}  // namespace klonkeroo
