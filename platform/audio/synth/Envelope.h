#pragma once
// Loudness over time: attack-decay-sustain-release for played notes, exponential decay for
// struck and rung things.

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::synth {

struct Adsr {
  float Attack = 0.005f;  // seconds from 0 to 1
  float Decay = 0.05f;    // seconds from 1 to Sustain
  float Sustain = 0.7f;   // level held while the note is held
  float Release = 0.1f;   // seconds from the level at release to 0

  // The level `t` seconds after the note starts when it is held for `gate` seconds; linear
  // segments, and a release from wherever the note was when it let go.
  float At(float t, float gate) const;
};

// Multiplies the signal by the envelope, from its first sample.
void ApplyAdsr(Signal& signal, const Adsr& envelope, float gate);

// e^(-t / tau), with tau the time to fall to about 37 %.
float ExpDecayAt(float t, float tau);
// Multiplies by e^(-t / tau) after a short linear rise of `attack` seconds, which keeps a hard
// onset from clicking.
void ApplyExpDecay(Signal& signal, float tau, float attack = 0.001f);

}  // namespace klonkeroo::synth
