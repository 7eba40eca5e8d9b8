#pragma once
// A phase-accumulating oscillator. Square and saw are band-limited at their jumps (PolyBLEP),
// so high notes don't fold back into harsh aliases.

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

enum class Waveform { Sine, Square, Saw, Triangle };

class Oscillator {
 public:
  // `phase` in cycles, 0 to 1; a sine starting at 0 starts silent, so it doesn't click.
  Oscillator(Waveform waveform, float hz, float phase = 0.0f);

  void SetFrequency(float hz);
  // The value at the current phase, then one sample forward; within [-1, 1].
  float Next();

 private:
  Waveform _waveform;
  double _phase;
  double _step;
};

}  // namespace klonkeroo::synth
