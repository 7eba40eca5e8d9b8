#pragma once
// Pieces several clip recipes share: struck noise, falling thumps, bells.

#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/Signal.h"

namespace klonkeroo::clips {

using synth::Noise;
using synth::Signal;

// White noise kept between `lowCut` and `highCut` (one-pole each side), dying as e^(-t / tau).
Signal NoiseBurst(Noise& noise, float seconds, float tau, float lowCut, float highCut);
// Noise through a resonant band, dying as e^(-t / tau): a knock, a smack, a splinter.
Signal BandBurst(Noise& noise, float seconds, float tau, float centreHz, float q);
// A sine falling from `fromHz` to `toHz` while dying as e^(-t / tau): the body of a blow.
Signal Thump(float fromHz, float toHz, float seconds, float tau);
// A bell-like ding at `hz` into `into`: the fundamental and a few bright partials.
void AddDing(Signal& into, float atSeconds, float hz, float amplitude, float tau);
// Stretches a variant's number into a small spread of factors around 1, so variants of one
// family differ in pitch without leaving its character.
float VariantFactor(int variant, float spread);

}  // namespace klonkeroo::clips
