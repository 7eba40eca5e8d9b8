#pragma once
// Gives a shared material its colours from scene data: scene files name materials on their
// renderers, and one of these per material says what it looks like. Applied when it wakes up,
// to the live material of that name, so every renderer holding it shows the colours.

#include <string>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class MaterialDefinition : public Component {
 public:
  std::string Material;
  klonkeroo::Color Color = klonkeroo::Color::White();
  klonkeroo::Color EmissionColor = klonkeroo::Color::Black();
  // A sky material's gradient (RenderSettings); other materials ignore them.
  klonkeroo::Color TopColor = klonkeroo::Color::White();
  klonkeroo::Color BottomColor = klonkeroo::Color::White();

  void Awake() override;
};

}  // namespace klonkeroo
