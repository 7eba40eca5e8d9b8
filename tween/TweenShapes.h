#pragma once
// The value shapes and the step arithmetic every tween routine shares. Internal to the tween
// library.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/timing/Routine.h"
#include "platform/timing/Time.h"

namespace klonkeroo::tween {

// Fraction per second. A duration of 0 (or less, or not a number) is over at once: the rate is
// infinite and the first step reaches the end.
inline float Rate(float time) {
  return time > 0.0f ? 1.0f / time : std::numeric_limits<float>::infinity();
}

// The fraction after one more frame. An infinite rate jumps to the end even in a frame of zero
// length (time scale 0), where Δt × rate would not be a number.
inline float Advance(float fraction, float rate) {
  if (std::isinf(rate)) return std::numeric_limits<float>::infinity();
  return fraction + Time::DeltaTime() * rate;
}

inline float Clamp01(float f) {
  return std::clamp(f, 0.0f, 1.0f);
}

// Linear between a and b at the fraction clamped to [0, 1]. The end is returned exactly, so
// routines that wait for "equal to the end" do end.
inline float Linear(float a, float b, float f) {
  const float c = Clamp01(f);
  return c >= 1.0f ? b : a + (b - a) * c;
}
inline Vector3 Linear(const Vector3& a, const Vector3& b, float f) {
  const float c = Clamp01(f);
  return c >= 1.0f ? b : a + (b - a) * c;
}
inline Vector2 Linear(const Vector2& a, const Vector2& b, float f) {
  const float c = Clamp01(f);
  return c >= 1.0f ? b : a + (b - a) * c;
}
inline Color Linear(const Color& a, const Color& b, float f) {
  const float c = Clamp01(f);
  if (c >= 1.0f) return b;
  return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c,
          a.a + (b.a - a.a) * c};
}

// 3x² − 2x³ on x clamped to [0, 1].
inline float SmoothStep(float x) {
  const float c = Clamp01(x);
  return c * c * (3.0f - 2.0f * c);
}

// Eases in and out more sharply than one smooth step: s(s(f)).
inline Vector3 DoubleSmooth(const Vector3& a, const Vector3& b, float f) {
  return Linear(a, b, f >= 1.0f ? 1.0f : SmoothStep(SmoothStep(f)));
}

// The turn from a to b in degrees the short way: in (−180, 180].
inline float ShortTurn(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}

// Each Euler angle from a towards b the short way round.
inline Vector3 AngleWise(const Vector3& a, const Vector3& b, float f) {
  const float c = Clamp01(f);
  return {a.x + ShortTurn(a.x, b.x) * c, a.y + ShortTurn(a.y, b.y) * c,
          a.z + ShortTurn(a.z, b.z) * c};
}

inline Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

// When a timed tween stops. `Arrive`: in the frame its fraction reaches 1. `Linger`: it steps on
// while the fraction is exactly 1, so a fraction that lands on 1 sets the end once more. `Settle`:
// as `Arrive`, then a frame later it sets the end again if the target is still there.
enum class TweenEnd { Arrive, Linger, Settle };

// The loop every timed tween runs, one step a frame over `time` seconds from fraction `done`:
// `alive()` says the target still exists (checked before each step), `from()` reads the start
// value at the first step, `shape(start, fraction)` is the value at a fraction, `set(value)`
// writes it.
template <class Alive, class From, class Shape, class Set>
Routine Tween(Alive alive, From from, Shape shape, Set set, float time,
              TweenEnd end = TweenEnd::Arrive, float done = 0.0f) {
  if (!alive()) co_return;
  const auto start = from();
  const float rate = Rate(time);
  for (float f = done; end == TweenEnd::Linger ? f <= 1.0f : f < 1.0f;) {
    if (!alive()) co_return;
    f = Advance(f, rate);
    set(shape(start, f));
    co_await WaitForNextFrame{};
  }
  if (end == TweenEnd::Settle && alive()) set(shape(start, 1.0f));
}

// The usual shapes towards a fixed end.
inline auto LinearTo(auto to) {
  return [to](const auto& start, float f) { return Linear(start, to, f); };
}
inline auto DoubleSmoothTo(Vector3 to) {
  return [to](const Vector3& start, float f) { return DoubleSmooth(start, to, f); };
}
inline auto AngleWiseTo(Vector3 to) {
  return [to](const Vector3& start, float f) { return AngleWise(start, to, f); };
}

// A target that is there while its reference holds.
template <class Ref>
auto Exists(const Ref& ref) {
  return [ref] { return static_cast<bool>(ref); };
}

}  // namespace klonkeroo::tween
