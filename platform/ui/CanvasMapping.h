#pragma once
// The one mapping from canvas units to screen pixels, shared by drawing and hit testing so that
// what is seen is what is touched: screen = canvas * Scale + Offset.

#include "platform/math/Vector3.h"
#include "platform/ui/CanvasScaleMode.h"
#include "platform/ui/UiRect.h"

namespace klonkeroo {

struct CanvasMapping {
  float Scale = 1.0f;
  // Screen position of the canvas's lower-left corner: the width of the left letterbox bar
  // and the height of the bottom one.
  Vector2 Offset;
  // The canvas's size in canvas units.
  Vector2 Reference{1080.0f, 1920.0f};

  // A screen (or reference) without area maps everything to the offset and nothing back.
  static CanvasMapping For(CanvasScaleMode mode, Vector2 reference, int screenWidth,
                           int screenHeight);

  Vector2 ToScreen(Vector2 canvasPoint) const { return canvasPoint * Scale + Offset; }
  UiRect ToScreen(const UiRect& canvasRect) const {
    return {ToScreen(canvasRect.Min), canvasRect.Size * Scale};
  }
  // The inverse of ToScreen; the origin when the scale is zero.
  Vector2 ToCanvas(Vector2 screenPoint) const;
  // The part of the screen the canvas covers (the letterbox bars are outside it).
  UiRect ScreenArea() const { return ToScreen(UiRect{{0.0f, 0.0f}, Reference}); }
};

}  // namespace klonkeroo
