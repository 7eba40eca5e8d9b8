#pragma once
// Binds the press and the release of the pointer on a UI object to operations of a scene
// component, the way a button binds its click: a full-screen control panel reports where a
// finger went down and came up, a start panel starts the level on the press itself.
//
//   {"type": "PointerBinding", "fields": {"Target": {"ref": "Hud"},
//     "PressOperation": "StartHolding", "ReleaseOperation": "FinishHolding"}}
//
// Operations take no argument and are registered with .Call on the target's type. A name the
// type lacks is an engine error reported once per binding.

#include <string>

#include "platform/objects/Component.h"

namespace klonkeroo {

class PointerBinding : public Component {
 public:
  Ref<Component> Target;
  std::string PressOperation;
  std::string ReleaseOperation;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void Call(const std::string& operation);

  bool _reported = false;
};

}  // namespace klonkeroo
