#pragma once
// Seeded noise and random parameters for clip recipes. The generator is our own (SplitMix32),
// so a clip is the same on every compiler and every run.

#include <cstdint>

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed) {}

  // Uniform in [-1, 1).
  float White();
  // About -3 dB per octave, within [-1, 1] but for the rarest peaks: the hiss of crowds and
  // rumble.
  float Pink();
  // Uniform in [lo, hi).
  float Uniform(float lo, float hi);
  // Uniform integer in [lo, hi); lo for an empty range.
  int Below(int lo, int hi);

  Signal WhiteSignal(float seconds);
  Signal PinkSignal(float seconds);

 private:
  std::uint32_t Next();

  std::uint32_t _state;
  float _pink[7] = {0, 0, 0, 0, 0, 0, 0};
};

}  // namespace klonkeroo::synth
