#pragma once
// Putting parts together and setting the final level.

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

// Adds `part` × gain into `into`, starting `atSeconds` in; `into` grows to fit.
void MixInto(Signal& into, const Signal& part, float gain = 1.0f, float atSeconds = 0.0f);
// Adds a struck, ringing partial (a sine dying away as e^(-t / tau)) starting `atSeconds` in;
// `into` grows until the ring has faded below -60 dB. Costs one multiply-add per sample, so
// glass and coins can afford dozens of them.
void AddPing(Signal& into, float atSeconds, float hz, float amplitude, float tau);

float Peak(const Signal& signal);
float Rms(const Signal& signal);
void Scale(Signal& signal, float gain);
// Scales so the loudest sample is `peak`; silence stays silence.
void Normalize(Signal& signal, float peak);
// A linear fade over the last `seconds`, so a cut-off tail ends at zero.
void FadeOut(Signal& signal, float seconds);
// Cuts or pads to `seconds` and fades the last `fade` seconds: long rings end where a clip
// should.
void Fit(Signal& signal, float seconds, float fade);

}  // namespace klonkeroo::synth
