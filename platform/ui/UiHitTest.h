#pragma once
// Which UI object a screen point reaches, and the picker that makes the engine's input phase
// deliver presses, releases and clicks to it.
//
// A point reaches the topmost element (see UiLayout's draw order) that has an enabled Image,
// RawImage or Text with RaycastTarget set and whose screen rectangle holds the point, within
// its canvas's screen area (a point in the letterbox bars reaches nothing on that canvas).
// Elements without such a graphic let the point through. The object that receives the
// pointer hooks is the nearest one at or above the hit graphic, within its canvas, that holds
// an enabled Button (so a button's label or icon presses the button); failing that, the hit
// graphic's own object. A button that is not interactable still catches the point: it just
// ignores the click.
//
// Presses on UI do not keep colliders behind from being tapped: on throwing levels the
// full-screen control panel catches every press while the same touch picks the tapped target.

#include "platform/math/Vector3.h"

namespace klonkeroo {

class Engine;
class GameObject;
class World;

class UiHitTest {
 public:
  // The receiving object under the point, or nullptr.
  static GameObject* Pick(const World& world, Vector2 screenPoint, int screenWidth,
                          int screenHeight);
  // Installs Pick as the engine's UI picker, reading the engine's screen size at each press.
  // The picker refers to the engine, which owns the input state that holds the picker.
  static void InstallUiPicker(Engine& engine);
};

}  // namespace klonkeroo
