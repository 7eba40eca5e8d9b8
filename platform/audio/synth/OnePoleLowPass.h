#pragma once
// The gentlest low-pass: -6 dB per octave above the cutoff. Dulls noise into thuds and rumble.

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(float cutoffHz) { SetCutoff(cutoffHz); }

  // May change from sample to sample (sweeping the brightness of a blast, say).
  void SetCutoff(float cutoffHz);
  float Process(float x) {
    _y += _a * (x - _y);
    return _y;
  }
  void Run(Signal& signal) {
    for (float& x : signal) x = Process(x);
  }

 private:
  float _a = 1.0f;
  float _y = 0.0f;
};

}  // namespace klonkeroo::synth
