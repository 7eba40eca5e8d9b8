/*
 * Builds the layers that recipes mix into clips. The two bursts filter white noise and then make
 * it decay, the thump does the same to a sine sweep, and the ding adds its partials straight into
 * the caller's signal. The bursts advance the caller's generator, so the order of calls is part of
 * a clip's sound.
 */
#include "services/sounds/RecipeParts.h"

#include "platform/audio/synth/BandPass.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Mixing.h"
#include "platform/audio/synth/OnePoleHighPass.h"
#include "platform/audio/synth/OnePoleLowPass.h"
#include "platform/audio/synth/Tones.h"

namespace klonkeroo::clips {

Signal NoiseBurst(Noise& noise, float seconds, float tau, float lowCut, float highCut) {
  Signal s = noise.WhiteSignal(seconds);
  synth::OnePoleHighPass(lowCut).Run(s);
  synth::OnePoleLowPass(highCut).Run(s);
  synth::ApplyExpDecay(s, tau);
  return s;
}

Signal BandBurst(Noise& noise, float seconds, float tau, float centreHz, float q) {
  Signal s = noise.WhiteSignal(seconds);
  synth::BandPass(centreHz, q).Run(s);
  synth::ApplyExpDecay(s, tau);
  return s;
}

Signal Thump(float fromHz, float toHz, float seconds, float tau) {
  Signal s = synth::Sweep(synth::Waveform::Sine, fromHz, toHz, seconds);
  synth::ApplyExpDecay(s, tau, 0.002f);
  return s;
}

void AddDing(Signal& into, float atSeconds, float hz, float amplitude, float tau) {
  // Slightly stretched harmonics: metal, not a pure organ tone.
  synth::AddPing(into, atSeconds, hz, amplitude, tau);
  synth::AddPing(into, atSeconds, hz * 2.0f, amplitude * 0.45f, tau * 0.55f);
  // Higher partials are both quieter and shorter, so the ding starts bright and ends near its
  // fundamental: at tau 0.2 this one has a tau of 0.07.
  synth::AddPing(into, atSeconds, hz * 3.01f, amplitude * 0.22f, tau * 0.35f);
  synth::AddPing(into, atSeconds, hz * 4.17f, amplitude * 0.12f, tau * 0.2f);
}

// Variant 0 gives exactly 1, and with spread 0.1 variant 3 gives 0.9. Numbers from 6 on repeat the
// steps, and the unsigned cast keeps the index in range for a negative variant.
float VariantFactor(int variant, float spread) {
  static constexpr float kSteps[] = {0.0f, -0.6f, 0.55f, -1.0f, 1.0f, -0.3f};
  return 1.0f + spread * kSteps[static_cast<unsigned>(variant) % 6u];
}

}  // namespace klonkeroo::clips
