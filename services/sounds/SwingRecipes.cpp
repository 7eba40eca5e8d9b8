// The bat cutting the air and a body coming down on the ground.

#include <cmath>
#include <numbers>

#include "platform/audio/synth/BandPass.h"
#include "platform/audio/synth/Mixing.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::MixInto;

Signal BatWhoosh(int /*variant*/, std::uint32_t seed) {
  Noise noise(seed);
  constexpr float kSeconds = 0.32f;
  Signal s = noise.WhiteSignal(kSeconds);
  // Air rushing past: a band that climbs as the bat passes closest to the ear and falls away
  // after it, swelling and fading with it.
  synth::BandPass band(350.0f, 1.6f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float u = synth::TimeOf(i) / kSeconds;
    const float pass = std::sin(std::numbers::pi_v<float> * u);
    band.Set(350.0f + 1150.0f * pass * pass, 1.6f);
    s[i] = band.Process(s[i]) * pass * pass * std::sqrt(pass);
  }
  synth::Normalize(s, 0.7f);
  synth::FadeOut(s, 0.02f);
  return s;
}

Signal BodyThud(int /*variant*/, std::uint32_t seed) {
  Noise noise(seed);
  // A heavy, soft mass on packed earth: a low drop of pitch and a muffled slap, no crack.
  Signal s = Thump(120.0f, 42.0f, 0.4f, 0.09f);
  MixInto(s, NoiseBurst(noise, 0.15f, 0.028f, 40.0f, 600.0f), 1.4f);
  MixInto(s, BandBurst(noise, 0.12f, 0.02f, 210.0f, 1.2f), 0.9f);
  synth::Normalize(s, 0.9f);
  synth::Fit(s, 0.4f, 0.12f);
  return s;
}

}  // namespace klonkeroo::clips
