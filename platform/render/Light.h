#pragma once
// The scene's directional light (the sun): it shines along its transform's forward direction.
// The first enabled light of the running scenes lights the frame.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Light : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::White();
  float Intensity = 1.0f;
};

}  // namespace klonkeroo
