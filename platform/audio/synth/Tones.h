#pragma once
// Whole tones and pitch sweeps, at full level; envelopes shape them afterwards.

#include "platform/audio/synth/Oscillator.h"
#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

enum class SweepCurve {
  Linear,       // equal hertz per second
  Exponential,  // equal musical intervals per second: how a falling or rising pitch sounds even
};

Signal Tone(Waveform waveform, float hz, float seconds);
// From `fromHz` at the first sample to `toHz` at the last.
Signal Sweep(Waveform waveform, float fromHz, float toHz, float seconds,
             SweepCurve curve = SweepCurve::Exponential);

}  // namespace klonkeroo::synth
