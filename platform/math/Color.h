/*
 * A colour value usable in constant expressions and blended channel by channel; channels are
 * stored as given, so callers keep the range.
 */
#pragma once
// Red, green, blue and alpha, each 0..1.

namespace klonkeroo {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Compares the floats exactly, with no tolerance for rounding.
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // t clamped to [0, 1].
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // Alpha blends like the rest, so going from White to Clear also darkens: t = 0.25 gives 0.75
    // in all four channels.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

}  // namespace klonkeroo
