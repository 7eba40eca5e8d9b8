// A crowd cheering: a babbling roar of many voices, single shouts rising out of it, claps.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/BandPass.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Mixing.h"
#include "platform/audio/synth/OnePoleLowPass.h"
#include "platform/audio/synth/Oscillator.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::MixInto;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The loudness of the whole crowd: it swells up, maybe swells again, and dies down.
float CrowdLevel(float t, int variant) {
  const float rise = std::min(1.0f, t / 0.35f);
  const float second = variant == 1 ? 0.45f * std::exp(-std::pow((t - 1.2f) / 0.3f, 2.0f)) : 0.0f;
  const float fall = t < 0.9f ? 1.0f : std::exp(-(t - 0.9f) / 0.55f);
  return rise * rise * (fall + second);
}

// One voice shouting "yeah": a buzzing glottal tone gliding up, with vibrato, through a vowel.
Signal Shout(Noise& noise) {
  const float seconds = noise.Uniform(0.4f, 0.9f);
  const float f0 = noise.Uniform(170.0f, 420.0f);
  const float rate = noise.Uniform(4.5f, 6.5f);
  Signal s(synth::SampleCount(seconds + 0.3f));
  synth::Oscillator voice(synth::Waveform::Saw, f0);
  synth::BandPass vowel(noise.Uniform(650.0f, 1000.0f), 1.2f);
  synth::OnePoleLowPass soft(2500.0f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % 16 == 0) {
      const float t = synth::TimeOf(i);
      const float glide = 1.0f + 0.35f * std::min(1.0f, t / 0.3f);
      voice.SetFrequency(f0 * glide * (1.0f + 0.03f * std::sin(kTwoPi * rate * t)));
    }
    s[i] = soft.Process(vowel.Process(voice.Next()));
  }
  synth::ApplyAdsr(s, synth::Adsr{0.08f, 0.1f, 0.8f, 0.3f}, seconds);
  return s;
}

}  // namespace

Signal Cheers(int variant, std::uint32_t seed) {
  Noise noise(seed);
  const float seconds = 2.6f;
  Signal s(synth::SampleCount(seconds));
  // Many voices at once blur into noise shaped by vowel formants, fluttering as voices come
  // and go.
  synth::BandPass f1(noise.Uniform(600.0f, 760.0f), 2.0f);
  synth::BandPass f2(noise.Uniform(1100.0f, 1300.0f), 2.5f);
  synth::BandPass f3(noise.Uniform(2400.0f, 2800.0f), 3.0f);
  float flutterRate[3], flutterPhase[3];
  for (int k = 0; k < 3; ++k) {
    flutterRate[k] = noise.Uniform(2.5f, 9.0f);
    flutterPhase[k] = noise.Uniform(0.0f, kTwoPi);
  }
  float level = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The flutter and the swell are slow; working them out every 32 samples is plenty.
    if (i % 32 == 0) {
      const float t = synth::TimeOf(i);
      float flutter = 1.0f;
      for (int k = 0; k < 3; ++k)
        flutter += 0.12f * std::sin(kTwoPi * flutterRate[k] * t + flutterPhase[k]);
      level = flutter * CrowdLevel(t, variant);
    }
    const float x = noise.Pink();
    s[i] = (2.7f * f1.Process(x) + 2.0f * f2.Process(x) + 0.83f * f3.Process(x)) * level;
  }
  const int shouts = 6 + 2 * variant;
  for (int i = 0; i < shouts; ++i) {
    MixInto(s, Shout(noise), noise.Uniform(0.06f, 0.12f), noise.Uniform(0.05f, 1.0f));
  }
  // Hands clapping under the voices.
  const int claps = 35 + 10 * variant;
  for (int i = 0; i < claps; ++i) {
    const float at = noise.Uniform(0.2f, 2.0f);
    MixInto(s, BandBurst(noise, 0.04f, 0.008f, noise.Uniform(1100.0f, 2000.0f), 1.2f),
            0.45f * CrowdLevel(at, variant), at);
  }
  s.resize(synth::SampleCount(seconds));
  synth::Normalize(s, 0.7f);
  synth::FadeOut(s, 0.3f);
  return s;
}

}  // namespace klonkeroo::clips
