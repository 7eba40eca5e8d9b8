#pragma once
// The root of a UI tree: its descendants are laid out on a canvas of reference size (portrait
// 1080 x 1920 by default) that is scaled onto the screen. Canvases are drawn in SortOrder
// (higher on top; equal orders in creation order). A Canvas below another canvas lays out as
// a plain element of the outer one.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/CanvasScaleMode.h"

namespace klonkeroo {

class Canvas : public Component {
 public:
  Vector2 ReferenceResolution{1080.0f, 1920.0f};
  CanvasScaleMode ScaleMode = CanvasScaleMode::Fit;
  std::int32_t SortOrder = 0;
  // Drawn with the world, before its see-through effects (sparks, smoke, trails) rather than
  // over everything: a bar floating over an enemy must not hide the hit that lands on it.
  bool BehindEffects = false;

  CanvasMapping Mapping(int screenWidth, int screenHeight) const {
    return CanvasMapping::For(ScaleMode, ReferenceResolution, screenWidth, screenHeight);
  }
};

}  // namespace klonkeroo
