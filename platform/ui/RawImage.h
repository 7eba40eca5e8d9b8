#pragma once
// A UI picture drawn from a plain texture (no sprite atlas), tinted by a colour.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class RawImage : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::White();
  // Whether touches on the picture stop here (and reach its object's pointer hooks).
  bool RaycastTarget = true;
};

}  // namespace klonkeroo
