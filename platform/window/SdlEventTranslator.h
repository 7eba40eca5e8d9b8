#pragma once
// Engine-internal (includes SDL): turns SDL events into the engine's pointer input and the
// window loop's signals. Mouse and first finger are one pointer; the mouse events SDL makes up
// from a touch are dropped, so a touch counts once; other fingers are ignored.

#include <SDL2/SDL.h>

#include "platform/window/SdlWindow.h"

namespace klonkeroo {

class InputState;

// Sizes the conversion needs: the window in points, its drawable area in pixels.
struct WindowGeometry {
  int WindowWidth = 1;
  int WindowHeight = 1;
  int DrawableWidth = 1;
  int DrawableHeight = 1;
};

class SdlEventTranslator {
 public:
  // Positions come out in drawable pixels with the origin at the bottom-left.
  void Translate(const SDL_Event& event, const WindowGeometry& geometry, InputState& input,
                 WindowSignals& signals);

 private:
  long long _finger = -1;  // the finger that acts as the pointer, or -1
};

}  // namespace klonkeroo
