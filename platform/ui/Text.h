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

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  friend void RegisterUiTypes();
  std::string _text;
};

}  // namespace klonkeroo
