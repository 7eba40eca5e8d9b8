// Coins: a bright pick-up ding, and a chest spilling a cascade of them.

#include "platform/audio/synth/Mixing.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::AddPing;
using synth::MixInto;

Signal Money(int variant, std::uint32_t seed) {
  Noise noise(seed);
  // Two rising notes a fourth or fifth apart, or one high ding: each variant its own pair.
  static constexpr float kNotes[][2] = {{987.77f, 1318.51f}, {1046.5f, 1567.98f}, {1760.0f, 0.0f}};
  const auto& notes = kNotes[variant % 3];
  Signal s;
  AddDing(s, 0.0f, notes[0], notes[1] > 0.0f ? 0.6f : 1.0f, 0.16f);
  if (notes[1] > 0.0f) AddDing(s, 0.075f, notes[1], 1.0f, 0.22f);
  MixInto(s, NoiseBurst(noise, 0.01f, 0.002f, 5000.0f, 16000.0f), 0.5f);
  synth::Normalize(s, 0.7f);
  synth::Fit(s, 0.7f, 0.2f);
  return s;
}

Signal MoneyChest(int /*variant*/, std::uint32_t seed) {
  Noise noise(seed);
  // The lid: a wooden thunk.
  Signal s = Thump(140.0f, 80.0f, 0.25f, 0.06f);
  MixInto(s, NoiseBurst(noise, 0.08f, 0.012f, 80.0f, 1800.0f), 1.2f);
  // Coins pouring out, thickest at the start.
  for (int i = 0; i < 45; ++i) {
    const float u = noise.Uniform(0.0f, 1.0f);
    const float at = 0.08f + 1.15f * u * u;
    const float f = noise.Uniform(1800.0f, 4200.0f);
    const float level = 0.3f * noise.Uniform(0.4f, 1.0f) * (1.3f - 0.6f * at);
    const float tau = noise.Uniform(0.04f, 0.12f);
    AddPing(s, at, f, level, tau);
    AddPing(s, at, f * 2.7f, level * 0.4f, tau * 0.5f);
    MixInto(s, NoiseBurst(noise, 0.01f, 0.002f, 4000.0f, 16000.0f), level * 0.6f, at);
  }
  // A final sparkle: the chest is full.
  AddDing(s, 1.25f, 1318.51f, 0.5f, 0.25f);
  AddDing(s, 1.35f, 1661.22f, 0.5f, 0.3f);
  synth::Normalize(s, 0.75f);
  synth::Fit(s, 2.0f, 0.3f);
  return s;
}

}  // namespace klonkeroo::clips
