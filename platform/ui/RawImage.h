#pragma once
// A UI picture drawn from a plain texture (no sprite atlas), tinted by a colour.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class RawImage : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::White();
};

}  // namespace klonkeroo
