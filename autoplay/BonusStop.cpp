#include "autoplay/BonusStop.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "screens/BonusMiniGamePanel.h"

namespace klonkeroo {

namespace {

// From the bot's press to the lift that claims: the press goes out a frame later, the lift two
// frames after it, and the game takes it at the next frame's input. Real seconds at 60 frames.
constexpr float kPressToClaim = 4.0f / 60.0f;
// How near the middle of the x5 the pointer is meant to be then, in the scale's units (the x5
// reaches 50 either side).
constexpr float kAimWithin = 25.0f;

// The sweeping pointer below `root`: the object with the animator that moves it.
const Transform* FindPointer(const GameObject& root) {
  if (root.Name() == "Pointer" && root.GetComponent<Animator>() != nullptr)
    return &root.GetTransform();
  for (const Transform* child : root.GetTransform().Children()) {
    if (const Transform* found = FindPointer(child->GetGameObject())) return found;
  }
  return nullptr;
}

}  // namespace

bool BonusStop::Due(const GameObject* panel, float realDelta) {
  if (panel == nullptr || !panel->ActiveInHierarchy()) {
    _pointer = Ref<const Transform>();
    _seen = false;
    return false;
  }
  if (_pointer.Get() == nullptr) {
    _pointer = Ref<const Transform>(FindPointer(*panel));
    _seen = false;
  }
  const Transform* pointer = _pointer.Get();
  // A scale without a sweeping pointer pays the same wherever: claim at once.
  if (pointer == nullptr) return true;
  const float x = pointer->LocalPosition().x;
  const bool seen = _seen;
  const float speed = seen && realDelta > 0.0f ? (x - _lastX) / realDelta : 0.0f;
  _lastX = x;
  _seen = true;
  if (!seen || speed == 0.0f) return false;
  const float then = x + speed * kPressToClaim;
  return std::fabs(then) < kAimWithin &&
         BonusMiniGamePanel::MultiplierAt(then) == BonusMiniGamePanel::MultiplierAt(0.0f);
}

}  // namespace klonkeroo
