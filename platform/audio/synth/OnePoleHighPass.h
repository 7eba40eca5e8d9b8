#pragma once
// The complement of the one-pole low-pass (input minus its low part): keeps the hiss and
// crack of a noise burst and drops its body.

#include "platform/audio/synth/OnePoleLowPass.h"
#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

class OnePoleHighPass {
 public:
  explicit OnePoleHighPass(float cutoffHz) : _low(cutoffHz) {}

  void SetCutoff(float cutoffHz) { _low.SetCutoff(cutoffHz); }
  float Process(float x) { return x - _low.Process(x); }
  void Run(Signal& signal) {
    for (float& x : signal) x = Process(x);
  }

 private:
  OnePoleLowPass _low;
};

}  // namespace klonkeroo::synth
