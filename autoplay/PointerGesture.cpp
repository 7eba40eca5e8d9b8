/*
 * Lays out a whole gesture in advance as a list of timed pointer events, then feeds them to Input
 * as the clock passes their times. _next marks the first unsent step, and Advance has to be called
 * regularly for the gesture to move on.
 */
#include "autoplay/PointerGesture.h"

#include <algorithm>

namespace klonkeroo {

namespace {
// A finger's drag reaches the game as one position a frame; this is about one frame at 60 fps.
constexpr float kDragStep = 1.0f / 60.0f;
}  // namespace

// Cancel comes first so that a finger still down is lifted before its remaining steps are thrown
// away.
void PointerGesture::Begin() {
  Cancel();
  _steps.clear();
  _next = 0;
  _clock = 0.0f;
}

void PointerGesture::Tap(Vector2 at, float after) {
  Begin();
  _steps.push_back({after, PointerInput::Kind::Down, at});
  _steps.push_back({after + 2.0f * kDragStep, PointerInput::Kind::Up, at});
}

void PointerGesture::Swipe(Vector2 from, Vector2 to, float duration, float after) {
  Trace({from, to}, {duration}, after);
}

void PointerGesture::Trace(const std::vector<Vector2>& points, const std::vector<float>& legs,
                           float after) {
  Begin();
  if (points.empty()) return;
  _steps.push_back({after, PointerInput::Kind::Down, points.front()});
  float at = after;
  for (std::size_t leg = 0; leg + 1 < points.size() && leg < legs.size(); ++leg) {
    const Vector2 from = points[leg];
    const Vector2 to = points[leg + 1];
    // A leg of 0.11 seconds gets 6 moves; one shorter than a frame still gets one, so its end
    // point is reached.
    const int moves = std::max(1, static_cast<int>(legs[leg] / kDragStep));
    for (int i = 1; i <= moves; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(moves);
      _steps.push_back({at + legs[leg] * f, PointerInput::Kind::Move, from + (to - from) * f});
    }
    at += legs[leg];
  }
  // Lifts where the last step left the finger, even if `legs` ran out before the points did.
  _steps.push_back({at + kDragStep, PointerInput::Kind::Up, _steps.back().Position});
}

void PointerGesture::Advance(float realDelta) {
  _clock += realDelta;
  // A long frame sends several overdue steps at once, in order.
  while (_next < _steps.size() && _steps[_next].At <= _clock) {
    const Step& step = _steps[_next++];
    PointerInput input;
    input.Type = step.Kind;
    input.Position = step.Position;
    Input::Send(input);
    if (step.Kind == PointerInput::Kind::Down) _down = true;
    if (step.Kind == PointerInput::Kind::Up) _down = false;
  }
}

void PointerGesture::Cancel() {
  if (_down) {
    PointerInput up;
    up.Type = PointerInput::Kind::Up;
    up.Position = Input::PointerPosition();
    Input::Send(up);
    _down = false;
  }
  _next = _steps.size();
}

}  // namespace klonkeroo
