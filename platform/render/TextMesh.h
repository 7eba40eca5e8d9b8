#pragma once
// Text drawn in the 3D world (damage numbers, labels over props).

#include <string>
#include <utility>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class TextMesh : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::White();
  // Height of a line of text in metres. The text is centred on the object and faces the camera.
  float CharacterSize = 0.5f;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  friend void RegisterRenderTypes();
  std::string _text;
};

}  // namespace klonkeroo
