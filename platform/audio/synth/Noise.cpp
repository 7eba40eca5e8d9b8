/*
 * Scrambles a counter into random bits and shapes them into white noise, pink noise and random
 * parameters. Draws come from Next(), which moves the one shared state, so an added, dropped or
 * reordered call changes the values after it.
 */
#include "platform/audio/synth/Noise.h"

namespace klonkeroo::synth {

std::uint32_t Noise::Next() {
  std::uint32_t z = (_state += 0x9e3779b9u);
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}

float Noise::White() {
  // 24 bits fit a float exactly; the largest, 16777215, lands just below 1.
  return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Noise::Pink() {
  // Paul Kellet's refined filter: seven one-pole stages whose sum tilts white noise to pink.
  const float w = White();
  float* b = _pink;
  b[0] = 0.99886f * b[0] + w * 0.0555179f;
  b[1] = 0.99332f * b[1] + w * 0.0750759f;
  b[2] = 0.96900f * b[2] + w * 0.1538520f;
  b[3] = 0.86650f * b[3] + w * 0.3104856f;
  b[4] = 0.55000f * b[4] + w * 0.5329522f;
  b[5] = -0.7616f * b[5] - w * 0.0168980f;
  const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
  // Stored after the sum, so each sample hears the white value of the one before.
  b[6] = w * 0.115926f;
  return pink * 0.12f;  // the filter gains about 8x; this keeps peaks inside [-1, 1]
}

float Noise::Uniform(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

int Noise::Below(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo));
}

Signal Noise::WhiteSignal(float seconds) {
  Signal s(SampleCount(seconds));
  for (float& x : s) x = White();
  return s;
}

Signal Noise::PinkSignal(float seconds) {
  Signal s(SampleCount(seconds));
  for (float& x : s) x = Pink();
  return s;
}

}  // namespace klonkeroo::synth
