#pragma once
// Placement of a UI element inside its parent rectangle, in canvas units.
//
// The anchors are fractions of the parent rectangle (0,0 its lower-left, 1,1 its upper-right).
// Anchors that coincide pin the element to a point and SizeDelta is its size; anchors apart
// stretch it with the parent and SizeDelta is added to the stretched size. AnchoredPosition
// moves the element's Pivot (a fraction of its own size) away from the anchor point that the
// pivot would sit on. The object's Transform still counts: its local position adds to
// AnchoredPosition (screens slide their elements by it) and its local scale scales the
// element and its children about the pivot; its rotation is not applied to layout.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class RectTransform : public Component {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 AnchoredPosition;
  // Width and height added to the anchors' span.
  Vector2 SizeDelta{100.0f, 100.0f};
};

}  // namespace klonkeroo
