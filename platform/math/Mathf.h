#pragma once
// Scalar helpers in degrees and the game's usual clamps.

#include <algorithm>
#include <cmath>

namespace klonkeroo::Mathf {

inline float Clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Signed difference b - a in degrees, in (-180, 180]: the short way round.
inline float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
// Interpolates angles in degrees the short way round; t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

}  // namespace klonkeroo::Mathf
