#pragma once
// One UI object as laid out for a frame: where it is on its canvas and on the screen.

#include "platform/ui/UiRect.h"

namespace klonkeroo {

class Canvas;
class GameObject;

struct UiElement {
  GameObject* Object = nullptr;  // valid for the current frame only
  Canvas* RootCanvas = nullptr;  // the canvas whose tree holds it
  UiRect CanvasRect;             // canvas units, with the scales of the Transforms applied
  UiRect ScreenRect;             // pixels, origin bottom-left
};

}  // namespace klonkeroo
