// A pane shattering: a bright crash, then shards tinkling down.

#include "platform/audio/synth/Mixing.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::AddPing;
using synth::MixInto;

// Layers three noise bursts for the crash, then scatters the shards over them. Every part draws
// from the one generator in turn, so adding, dropping or reordering a draw changes all the noise
// after it for the same seed.
Signal BreakGlass(int variant, std::uint32_t seed) {
  Noise noise(seed);
  const float p = VariantFactor(variant, 0.1f);
  Signal s = NoiseBurst(noise, 0.35f, 0.045f, 2000.0f, 16000.0f);
  MixInto(s, BandBurst(noise, 0.5f, 0.12f, 4500.0f * p, 1.0f), 1.4f);
  MixInto(s, NoiseBurst(noise, 0.6f, 0.15f, 1000.0f, 8000.0f), 0.35f);
  // Shards: inharmonic rings, thick at first and thinning out as they settle.
  const int shards = 30 + 6 * variant;
  for (int i = 0; i < shards; ++i) {
    const float u = noise.Uniform(0.0f, 1.0f);
    // Squaring u crowds the shards towards the start: u = 0.5 lands at about 0.23 s, so half of
    // them fall before that, while the last can come at 0.865 s.
    const float at = 0.015f + 0.85f * u * u;
    const float f = noise.Uniform(2500.0f, 7500.0f) * p;
    // With `at` no later than 0.865 the bracket stays above 0.35, so late shards are quieter but
    // never change sign.
    const float level = 0.2f * (1.0f - 0.75f * at) * noise.Uniform(0.4f, 1.0f);
    const float tau = noise.Uniform(0.03f, 0.09f);
    AddPing(s, at, f, level, tau);
    AddPing(s, at, f * 2.32f, level * 0.5f, tau * 0.6f);
    AddPing(s, at, f * 3.87f, level * 0.25f, tau * 0.4f);
    MixInto(s, NoiseBurst(noise, 0.01f, 0.002f, 4000.0f, 16000.0f), level * 0.8f, at);
  }
  synth::Normalize(s, 0.8f);
  synth::Fit(s, 1.2f, 0.3f);
  return s;
}

}  // namespace klonkeroo::clips
