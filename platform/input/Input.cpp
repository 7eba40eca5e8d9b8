/*
 * Applies queued pointer input in order: Dispatch turns each entry into pointer state and hooks on
 * the objects found by the pickers. Press remembers the UI object it hit, and Release compares it
 * with the one then under the pointer to decide on a click. The pressed and released flags stay up
 * until EndFrame, so Update and LateUpdate can read them.
 */
#include "platform/input/Input.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/HookCall.h"

namespace klonkeroo {
namespace {

// Walks by index and rereads the size each time, since a hook may change the component list. The
// reference ends the loop once the target is gone.
template <class Hook>
void Deliver(GameObject& target, const char* name, Hook hook) {
  Ref<GameObject> alive(&target);
  for (std::size_t i = 0; alive && i < target.Components().size(); ++i) {
    Component& c = *target.Components()[i];
    if (c.IsActiveAndEnabled()) CallHook(c, name, [&] { hook(c); });
  }
}

}  // namespace

void InputState::Dispatch() {
  // Moved out first, so input sent by a hook waits for the next Dispatch instead of growing the
  // vector being looped over.
  auto queued = std::move(_queued);
  _queued.clear();
  for (PointerInput& in : queued) {
    switch (in.Type) {
      case PointerInput::Kind::Down:
        Press(in.Position);
        break;
      case PointerInput::Kind::Move:
        _position = in.Position;
        break;
      case PointerInput::Kind::Up:
        Release(in.Position);
        break;
      case PointerInput::Kind::Tap:
        // Both ends fall in one frame: both flags are up afterwards, yet the pointer does not read
        // as held.
        Press(in.Position);
        Release(in.Position);
        break;
      case PointerInput::Kind::Click:
        if (GameObject* target = in.Target.Get();
            target != nullptr && target->ActiveInHierarchy()) {
          // A Click skips the pickers and leaves position and flags alone; its event carries the
          // last known position.
          const PointerEvent e{_position};
          Deliver(*target, "OnPointerDown", [&](Component& c) { c.OnPointerDown(e); });
          Deliver(*target, "OnPointerUp", [&](Component& c) { c.OnPointerUp(e); });
          Deliver(*target, "OnPointerClick", [&](Component& c) { c.OnPointerClick(e); });
        }
        break;
    }
  }
}

void InputState::Press(Vector2 at) {
  _position = at;
  _held = true;
  _pressed = true;
  const PointerEvent e{at};
  GameObject* ui = _uiPicker ? _uiPicker(at) : nullptr;
  // A press that misses the UI stores null.
  _pressedUi = Ref<GameObject>(ui);
  if (ui != nullptr) Deliver(*ui, "OnPointerDown", [&](Component& c) { c.OnPointerDown(e); });
  // A press on UI still taps the collider behind it: during play a full-screen touch panel
  // catches every press, and on throwing levels that same touch picks the throw's target.
  if (GameObject* hit = _colliderPicker ? _colliderPicker(at) : nullptr) {
    Deliver(*hit, "OnTap", [](Component& c) { c.OnTap(); });
  }
}

void InputState::Release(Vector2 at) {
  _position = at;
  _held = false;
  _released = true;
  const PointerEvent e{at};
  if (GameObject* pressed = _pressedUi.Get()) {
    Deliver(*pressed, "OnPointerUp", [&](Component& c) { c.OnPointerUp(e); });
    GameObject* under = _uiPicker ? _uiPicker(at) : nullptr;
    // Pressing one button and releasing over another sends OnPointerUp to the first and
    // OnPointerClick to neither.
    if (under == pressed && pressed->ActiveInHierarchy()) {
      Deliver(*pressed, "OnPointerClick", [&](Component& c) { c.OnPointerClick(e); });
    }
  }
  _pressedUi = nullptr;
}

void InputState::EndFrame() {
  _pressed = false;
  _released = false;
}

Vector2 Input::PointerPosition() {
  return Engine::Current()->GetInput().PointerPosition();
}
bool Input::PointerHeld() {
  return Engine::Current()->GetInput().PointerHeld();
}
bool Input::PointerPressedThisFrame() {
  return Engine::Current()->GetInput().PointerPressedThisFrame();
}
bool Input::PointerReleasedThisFrame() {
  return Engine::Current()->GetInput().PointerReleasedThisFrame();
}
void Input::Send(PointerInput input) {
  Engine::Current()->GetInput().Queue(std::move(input));
}
int Screen::Width() {
  return Engine::Current()->ScreenWidth();
}
int Screen::Height() {
  return Engine::Current()->ScreenHeight();
}

}  // namespace klonkeroo
