// Blows: the bat on a body, on a ball and on a box, and a wooden barrel bursting.

#include <cmath>

#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Mixing.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::AddPing;
using synth::MixInto;

Signal BatHitEnemy(int variant, std::uint32_t seed) {
  Noise noise(seed);
  const float p = VariantFactor(variant, 0.14f);
  static constexpr float kCrack[] = {0.55f, 0.8f, 0.45f, 0.9f};
  const float crack = kCrack[variant % 4];
  Signal s = Thump(170.0f * p, 48.0f * p, 0.32f, 0.075f);
  // The meat: a dull slap of low noise and a fleshy band around a few hundred hertz.
  MixInto(s, NoiseBurst(noise, 0.2f, 0.035f, 60.0f, 900.0f * p), 1.6f);
  MixInto(s, BandBurst(noise, 0.2f, 0.03f, 330.0f * p, 1.4f), 1.3f);
  // The crack of wood on bone, over in a few milliseconds.
  MixInto(s, NoiseBurst(noise, 0.05f, 0.006f, 2600.0f, 12000.0f), crack * 2.8f);
  AddPing(s, 0.0f, 1900.0f * p, crack * 0.12f, 0.012f);
  synth::Normalize(s, 0.9f);
  synth::FadeOut(s, 0.03f);
  return s;
}

Signal BallHit(int variant, std::uint32_t seed) {
  Noise noise(seed);
  const float p = VariantFactor(variant, 0.12f);
  // A hollow rubber shell: two rings and a short smack of air.
  Signal s = Thump(280.0f * p, 150.0f * p, 0.22f, 0.045f);
  AddPing(s, 0.0f, 430.0f * p, 0.9f, 0.05f);
  AddPing(s, 0.0f, 1080.0f * p, 0.35f, 0.02f);
  MixInto(s, BandBurst(noise, 0.06f, 0.01f, 1800.0f * p, 0.9f), 2.0f);
  MixInto(s, NoiseBurst(noise, 0.03f, 0.003f, 3000.0f, 14000.0f), 0.5f);
  synth::Normalize(s, 0.85f);
  synth::Fit(s, 0.3f, 0.1f);
  return s;
}

Signal BatHitBox(int /*variant*/, std::uint32_t seed) {
  Noise noise(seed);
  // A hollow crate: a handful of plank modes rung by a short knock.
  Signal s = Thump(115.0f, 70.0f, 0.25f, 0.05f);
  static constexpr float kModes[][3] = {{190.0f, 1.0f, 0.09f},
                                        {410.0f, 0.6f, 0.06f},
                                        {690.0f, 0.4f, 0.04f},
                                        {1130.0f, 0.25f, 0.025f}};
  for (const auto& m : kModes) AddPing(s, 0.0f, m[0], m[1] * 0.8f, m[2]);
  MixInto(s, NoiseBurst(noise, 0.06f, 0.008f, 100.0f, 2500.0f), 1.5f);
  synth::Normalize(s, 0.85f);
  synth::Fit(s, 0.4f, 0.15f);
  return s;
}

Signal WoodBarrelSmash(int variant, std::uint32_t seed) {
  Noise noise(seed);
  const float p = VariantFactor(variant, 0.12f);
  Signal s = Thump(95.0f * p, 45.0f * p, 0.3f, 0.08f);
  MixInto(s, NoiseBurst(noise, 0.08f, 0.012f, 1500.0f, 9000.0f), 1.2f);
  AddPing(s, 0.0f, 150.0f * p, 0.6f, 0.11f);
  AddPing(s, 0.0f, 330.0f * p, 0.45f, 0.07f);
  AddPing(s, 0.0f, 560.0f * p, 0.3f, 0.05f);
  // Staves splinter apart, most of them at once and a few a little later.
  const int splinters = 12 + variant * 2;
  for (int i = 0; i < splinters; ++i) {
    const float u = noise.Uniform(0.0f, 1.0f);
    const float at = 0.32f * u * u;
    const float level = 0.9f * (1.0f - 1.5f * at) * noise.Uniform(0.4f, 1.0f);
    MixInto(s,
            BandBurst(noise, 0.08f, noise.Uniform(0.008f, 0.025f), noise.Uniform(800.0f, 3500.0f),
                      3.0f),
            level * 2.2f, at);
    AddPing(s, at, noise.Uniform(250.0f, 900.0f) * p, level * 0.25f, 0.03f);
  }
  // Planks landing.
  for (int i = 0; i < 4; ++i) {
    const float at = noise.Uniform(0.25f, 0.6f);
    AddPing(s, at, noise.Uniform(200.0f, 480.0f), 0.22f, 0.04f);
    MixInto(s, NoiseBurst(noise, 0.04f, 0.006f, 200.0f, 3000.0f), 0.4f, at);
  }
  synth::Normalize(s, 0.9f);
  synth::Fit(s, 0.8f, 0.2f);
  return s;
}

}  // namespace klonkeroo::clips
