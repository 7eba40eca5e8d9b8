#pragma once
// How a button looks in its states: its Image shows PressedColor while the pointer holds it
// down, and a click on an interactable button toggles it between its own colour and
// SelectedColor (sound on/off, a chosen skin). The renderer applies the tint when drawing;
// the Image's own colour is left as game code set it.

#include <optional>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class ButtonTint : public Component {
 public:
  klonkeroo::Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  klonkeroo::Color SelectedColor{0.4f, 0.8f, 0.4f, 1.0f};
  bool Selected = false;

  bool Pressed() const { return _pressed; }
  // The colour to draw the object's image in, or nothing to draw its own.
  std::optional<klonkeroo::Color> Tint() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisable() override { _pressed = false; }

 private:
  bool _pressed = false;
};

}  // namespace klonkeroo
