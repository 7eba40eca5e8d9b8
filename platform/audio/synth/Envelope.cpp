/*
 * Shapes a signal's loudness in place: Adsr::At works out each level from the time alone, while
 * ApplyExpDecay carries a running gain from sample to sample.
 */
#include "platform/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace klonkeroo::synth {

float Adsr::At(float t, float gate) const {
  auto held = [this](float u) {
    if (u < 0.0f) return 0.0f;
    // An Attack of 0 never enters this branch, so there is no division by zero.
    if (u < Attack) return u / Attack;
    u -= Attack;
    if (u < Decay) return 1.0f - (1.0f - Sustain) * (u / Decay);
    return Sustain;
  };
  if (t < gate) return held(t);
  // Releasing during the attack starts from the level reached: with the defaults and a gate of
  // 0.002 s, from is 0.4, and 0.05 s later the level is 0.2.
  const float from = held(gate);
  if (Release <= 0.0f) return 0.0f;
  return std::max(0.0f, from * (1.0f - (t - gate) / Release));
}

void ApplyAdsr(Signal& signal, const Adsr& envelope, float gate) {
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] *= envelope.At(TimeOf(i), gate);
}

float ExpDecayAt(float t, float tau) {
  return tau > 0.0f ? std::exp(-t / tau) : 0.0f;
}

void ApplyExpDecay(Signal& signal, float tau, float attack) {
  if (tau <= 0.0f) {
    std::fill(signal.begin(), signal.end(), 0.0f);
    return;
  }
  // One multiply per sample instead of an exp().
  const double step = std::exp(-1.0 / (static_cast<double>(tau) * kSampleRate));
  const std::size_t rise = SampleCount(attack);
  double gain = 1.0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double ramp = i < rise ? static_cast<double>(i) / static_cast<double>(rise) : 1.0;
    signal[i] = static_cast<float>(signal[i] * gain * ramp);
    gain *= step;
  }
}

}  // namespace klonkeroo::synth
