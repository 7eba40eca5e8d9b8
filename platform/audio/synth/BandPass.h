#pragma once
// A resonant band-pass (a biquad with 0 dB at its centre): the higher Q, the narrower the band
// and the more the input rings at the centre. Turns noise into wind, voices and wood.

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

class BandPass {
 public:
  BandPass(float centreHz, float q) { Set(centreHz, q); }

  // May change while running (a whoosh sweeping up); the state carries over.
  void Set(float centreHz, float q);
  float Process(float x) {
    const float y = _b0 * x + _z1;
    _z1 = -_a1 * y + _z2;
    _z2 = -_b0 * x - _a2 * y;
    return y;
  }
  void Run(Signal& signal) {
    for (float& x : signal) x = Process(x);
  }

 private:
  float _b0 = 0.0f;  // b1 is 0 and b2 is -b0 for this filter
  float _a1 = 0.0f;
  float _a2 = 0.0f;
  float _z1 = 0.0f;
  float _z2 = 0.0f;
};

}  // namespace klonkeroo::synth
