#pragma once
// One gesture of a finger on the screen at a time, played out over real (unscaled) seconds:
// a tap, or a swipe that presses, drags frame by frame (in a straight line, or along a path of
// straight legs) and lifts. Slow motion slows the game, not the hand.

#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vector3.h"

namespace klonkeroo {

class PointerGesture {
 public:
  bool Busy() const { return _next < _steps.size(); }
  // Both replace whatever gesture was under way; `after` is the wait before it begins.
  void Tap(Vector2 at, float after);
  void Swipe(Vector2 from, Vector2 to, float duration, float after);
  // Presses at the first point and drags through the rest, each leg taking its own seconds
  // (`legs` holds one duration per point after the first).
  void Trace(const std::vector<Vector2>& points, const std::vector<float>& legs, float after);
  // Sends the steps that are due after `realDelta` more seconds.
  void Advance(float realDelta);
  // Lifts the finger if it is down, at once.
  void Cancel();

 private:
  struct Step {
    float At = 0.0f;
    PointerInput::Kind Kind = PointerInput::Kind::Move;
    Vector2 Position;
  };
  void Begin();

  std::vector<Step> _steps;
  std::size_t _next = 0;
  float _clock = 0.0f;
  bool _down = false;
};

}  // namespace klonkeroo
