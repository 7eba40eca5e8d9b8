#pragma once
// Draws a sprite in the 3D world, tinted by a colour.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class SpriteRenderer : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::White();
  klonkeroo::Sprite Sprite;
};

}  // namespace klonkeroo
