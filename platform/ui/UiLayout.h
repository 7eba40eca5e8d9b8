#pragma once
// Where UI objects are, for drawing and for hit testing alike.
//
// Draw order (DrawList): root canvases by SortOrder, lowest first (equal orders in creation
// order); within a canvas, its tree depth-first in hierarchy order: a parent before its
// children, earlier siblings before later ones. Later entries are drawn over earlier ones, and
// the hit test looks for the topmost entry. Elements may extend past their canvas, but what
// lies outside the canvas's screen area (the letterbox bars) is neither drawn nor touched:
// the renderer clips each canvas to CanvasMapping::ScreenArea.
//
// An object without a RectTransform below a canvas fills its parent's rectangle (a grouping
// object). Inactive objects and canvases with a disabled Canvas component are not listed.

#include <optional>
#include <vector>

#include "platform/ui/CanvasMapping.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRect.h"

namespace klonkeroo {

class Canvas;
class GameObject;
class World;

class UiLayout {
 public:
  // The outermost Canvas at or above the object, or nullptr for an object outside any canvas.
  static Canvas* RootCanvasOf(const GameObject& object);
  // The object's rectangle in canvas units (the canvas itself: 0,0 to its reference size), or
  // nothing outside any canvas. Active flags are not consulted.
  static std::optional<UiRect> CanvasRect(const GameObject& object);
  // The same rectangle in screen pixels for a screen of the given size.
  static std::optional<UiRect> ScreenRect(const GameObject& object, int screenWidth,
                                          int screenHeight);
  // Every active UI object of the running scenes, back to front.
  static std::vector<UiElement> DrawList(const World& world, int screenWidth, int screenHeight);
};

}  // namespace klonkeroo
