#pragma once
// The primary pointer (mouse or first finger) in screen pixels, origin bottom-left, and the
// pointer events delivered to UI objects and colliders during the input phase of a frame.

#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"

namespace klonkeroo {

class GameObject;

// Raw pointer input queued by the window or the headless script, applied at the next frame.
struct PointerInput {
  enum class Kind { Down, Move, Up, Tap, Click };
  Kind Type = Kind::Move;
  Vector2 Position;
  Ref<GameObject> Target;  // Click only: the UI object to press and release
};

class InputState {
 public:
  // Finds the UI object under a screen point (the UI layer installs it), or nullptr.
  using UiPicker = std::function<GameObject*(Vector2)>;
  // Finds the object whose collider the pointer ray from the camera reaches first.
  using ColliderPicker = std::function<GameObject*(Vector2)>;

  void Queue(PointerInput input) { _queued.push_back(std::move(input)); }
  // Input waiting for the next frame, oldest first.
  const std::vector<PointerInput>& Queued() const { return _queued; }
  // Drops input that has not reached the game yet (a paused window swallows it).
  void DropQueued() { _queued.clear(); }
  bool HasQueued(PointerInput::Kind kind) const {
    for (const PointerInput& in : _queued) {
      if (in.Type == kind) return true;
    }
    return false;
  }
  void SetUiPicker(UiPicker picker) { _uiPicker = std::move(picker); }
  void SetColliderPicker(ColliderPicker picker) { _colliderPicker = std::move(picker); }

  // Input phase: applies the queued input and delivers pointer and tap hooks.
  void Dispatch();
  // End of frame: "this frame" flags go back down.
  void EndFrame();

  Vector2 PointerPosition() const { return _position; }
  bool PointerHeld() const { return _held; }
  bool PointerPressedThisFrame() const { return _pressed; }
  bool PointerReleasedThisFrame() const { return _released; }

 private:
  void Press(Vector2 at);
  void Release(Vector2 at);

  std::vector<PointerInput> _queued;
  UiPicker _uiPicker;
  ColliderPicker _colliderPicker;
  Vector2 _position;
  bool _held = false;
  bool _pressed = false;
  bool _released = false;
  Ref<GameObject> _pressedUi;
};

class Input {
 public:
  static Vector2 PointerPosition();
  static bool PointerHeld();
  static bool PointerPressedThisFrame();
  static bool PointerReleasedThisFrame();
  // Input that reaches the game at the next frame as if a player had given it: the attract
  // mode's bot plays through this.
  static void Send(PointerInput input);
};

class Screen {
 public:
  static int Width();
  static int Height();
};

}  // namespace klonkeroo
