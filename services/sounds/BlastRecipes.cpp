// Fire and air: a barrel going up, a rocket leaving.

#include <cmath>

#include "platform/audio/synth/BandPass.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Mixing.h"
#include "platform/audio/synth/OnePoleLowPass.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::MixInto;

namespace {

// Filter coefficients cost an exp() or a cos(); changing them every few samples is inaudible.
constexpr std::size_t kControlStep = 32;

// e^(-t / tau) after a rise of `attack` seconds shaped like the first half of a sine.
float SwellAt(float t, float attack, float tau) {
  if (t < attack) return std::sin(1.5707963f * t / attack);
  return std::exp(-(t - attack) / tau);
}

}  // namespace

Signal BarrelExplode(int variant, std::uint32_t seed) {
  Noise noise(seed);
  const float p = VariantFactor(variant, 0.12f);
  const float seconds = 2.2f;
  Signal s = Thump(115.0f * p, 28.0f * p, 1.4f, 0.35f);
  // The blast: noise whose brightness closes from a crack to a roar.
  Signal blast = noise.WhiteSignal(0.9f);
  synth::OnePoleLowPass closing(7000.0f);
  for (std::size_t i = 0; i < blast.size(); ++i) {
    if (i % kControlStep == 0)
      closing.SetCutoff(7000.0f * std::exp(-synth::TimeOf(i) / 0.12f) + 250.0f);
    blast[i] = closing.Process(blast[i]);
  }
  synth::ApplyExpDecay(blast, 0.28f, 0.002f);
  MixInto(s, blast, 1.1f);
  // The rumble rolling on after it.
  Signal rumble = noise.PinkSignal(seconds);
  synth::OnePoleLowPass low(170.0f * p);
  synth::OnePoleLowPass lower(170.0f * p);
  float swell = 0.0f;
  for (std::size_t i = 0; i < rumble.size(); ++i) {
    if (i % kControlStep == 0) swell = SwellAt(synth::TimeOf(i), 0.06f, 0.7f);
    rumble[i] = lower.Process(low.Process(rumble[i])) * swell;
  }
  MixInto(s, rumble, 15.0f);
  // Debris and burning bits crackling.
  for (int i = 0; i < 22; ++i) {
    const float at = noise.Uniform(0.05f, 1.1f);
    MixInto(s, NoiseBurst(noise, 0.02f, 0.004f, 2500.0f, 12000.0f), 0.5f * (1.1f - at), at);
  }
  synth::Normalize(s, 0.95f);
  synth::FadeOut(s, 0.4f);
  return s;
}

Signal RocketThrow(int /*variant*/, std::uint32_t seed) {
  Noise noise(seed);
  const float seconds = 1.1f;
  // A whoosh: a resonant band sweeping up through the noise as it passes, then falling away.
  Signal s = noise.WhiteSignal(seconds);
  synth::BandPass band(500.0f, 2.5f);
  float swell = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % kControlStep == 0) {
      const float t = synth::TimeOf(i);
      const float centre = t < 0.35f ? 500.0f * std::pow(5.6f, t / 0.35f)
                                     : 2800.0f * std::pow(0.32f, (t - 0.35f) / (seconds - 0.35f));
      band.Set(centre, 2.5f);
      swell = SwellAt(t, 0.3f, 0.25f);
    }
    s[i] = band.Process(s[i]) * swell;
  }
  // The motor's roar underneath, and the hiss of ignition.
  Signal motor = noise.PinkSignal(seconds);
  synth::OnePoleLowPass roar(380.0f);
  for (std::size_t i = 0; i < motor.size(); ++i) {
    if (i % kControlStep == 0) swell = SwellAt(synth::TimeOf(i), 0.12f, 0.35f);
    motor[i] = roar.Process(motor[i]) * swell;
  }
  MixInto(s, motor, 0.35f);
  MixInto(s, NoiseBurst(noise, 0.3f, 0.06f, 5000.0f, 16000.0f), 0.6f);
  synth::Normalize(s, 0.8f);
  synth::FadeOut(s, 0.15f);
  return s;
}

}  // namespace klonkeroo::clips
