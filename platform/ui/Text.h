#pragma once
// A UI text label.

#include <string>
#include <utility>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Text : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::Black();
  // Whether touches on the label stop here; labels over a touch panel usually clear it.
  bool RaycastTarget = true;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  friend void RegisterUiTypes();
  std::string _text;
};

}  // namespace klonkeroo
