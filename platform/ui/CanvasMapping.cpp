/*
 * Works out the uniform scale and centring offset that put a reference canvas on a screen, and
 * maps screen points back by undoing the offset before the scale.
 */
#include "platform/ui/CanvasMapping.h"

#include <algorithm>

namespace klonkeroo {

CanvasMapping CanvasMapping::For(CanvasScaleMode mode, Vector2 reference, int screenWidth,
                                 int screenHeight) {
  const float width = static_cast<float>(std::max(screenWidth, 0));
  const float height = static_cast<float>(std::max(screenHeight, 0));
  CanvasMapping mapping;
  mapping.Reference = reference;
  if (mode == CanvasScaleMode::ConstantPixelSize) {
    mapping.Scale = 1.0f;
  } else if (reference.x > 0.0f && reference.y > 0.0f) {
    // The smaller ratio lets both sides fit: 1080 x 1920 on a 1080 x 2400 screen gives min(1,
    // 1.25) = 1, and the offset below becomes (0, 240).
    mapping.Scale = std::min(width / reference.x, height / reference.y);
  } else {
    mapping.Scale = 0.0f;
  }
  mapping.Offset = {(width - reference.x * mapping.Scale) * 0.5f,
                    (height - reference.y * mapping.Scale) * 0.5f};
  return mapping;
}

Vector2 CanvasMapping::ToCanvas(Vector2 screenPoint) const {
  if (Scale == 0.0f) return {};
  const Vector2 d = screenPoint - Offset;
  return {d.x / Scale, d.y / Scale};
}

}  // namespace klonkeroo
