#pragma once
// Placement of a UI element inside its parent rectangle: where its anchor sits and how large it
// is, in canvas units. It sits next to the object's Transform, which still holds its rotation
// and scale.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class RectTransform : public Component {
 public:
  Vector2 AnchoredPosition;
  // Width and height.
  Vector2 SizeDelta{100.0f, 100.0f};
};

}  // namespace klonkeroo
