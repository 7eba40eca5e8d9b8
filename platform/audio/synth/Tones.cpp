/*
 * Fills whole buffers from a single oscillator, so the phase runs on unbroken from sample to
 * sample, even while Sweep() changes the frequency.
 */
#include "platform/audio/synth/Tones.h"

#include <cmath>

namespace klonkeroo::synth {

Signal Tone(Waveform waveform, float hz, float seconds) {
  Signal s(SampleCount(seconds));
  Oscillator osc(waveform, hz);
  for (float& x : s) x = osc.Next();
  return s;
}

Signal Sweep(Waveform waveform, float fromHz, float toHz, float seconds, SweepCurve curve) {
  Signal s(SampleCount(seconds));
  if (s.empty()) return s;
  // The gaps between samples: an exponential sweep from 100 to 400 Hz over three samples has two,
  // each a factor of 2, giving 100, 200, 400.
  const double steps = s.size() > 1 ? static_cast<double>(s.size() - 1) : 1.0;
  const bool exponential = curve == SweepCurve::Exponential && fromHz > 0.0f && toHz > 0.0f;
  // Stepping the frequency by a constant factor (or amount) spares a pow() per sample.
  const double factor =
      exponential ? std::pow(static_cast<double>(toHz) / fromHz, 1.0 / steps) : 1.0;
  const double increment = exponential ? 0.0 : (static_cast<double>(toHz) - fromHz) / steps;
  double hz = fromHz;
  Oscillator osc(waveform, fromHz);
  for (float& x : s) {
    osc.SetFrequency(static_cast<float>(hz));
    x = osc.Next();
    hz = exponential ? hz * factor : hz + increment;
  }
  return s;
}

}  // namespace klonkeroo::synth
