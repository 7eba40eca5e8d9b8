// Little musical cues: losing, reaching the finish, a skin revealed, the shuffle of the draw.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Mixing.h"
#include "platform/audio/synth/OnePoleHighPass.h"
#include "platform/audio/synth/OnePoleLowPass.h"
#include "platform/audio/synth/Oscillator.h"
#include "platform/audio/synth/Tones.h"
#include "services/sounds/RecipeParts.h"
#include "services/sounds/Recipes.h"

namespace klonkeroo::clips {

using synth::MixInto;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A bright chiptune-ish note: a soft square over a triangle.
Signal Note(float hz, float gate, float release) {
  const float seconds = gate + release;
  Signal square = synth::Tone(synth::Waveform::Square, hz, seconds);
  synth::OnePoleLowPass(3000.0f).Run(square);
  Signal s = synth::Tone(synth::Waveform::Triangle, hz, seconds);
  MixInto(s, square, 0.35f);
  synth::ApplyAdsr(s, synth::Adsr{0.005f, 0.08f, 0.6f, release}, gate);
  return s;
}

}  // namespace

Signal PlayerDie(int /*variant*/, std::uint32_t /*seed*/) {
  // A cartoon fall: a wobbling square gliding down more than two octaves, an octave under it.
  const float seconds = 1.3f;
  Signal s(synth::SampleCount(seconds));
  synth::Oscillator tone(synth::Waveform::Square, 520.0f);
  synth::Oscillator sub(synth::Waveform::Sine, 260.0f);
  synth::OnePoleLowPass soft(1800.0f);
  const float fall = std::log(90.0f / 520.0f) / 1.1f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % 16 == 0) {
      const float t = synth::TimeOf(i);
      const float hz = 520.0f * std::exp(fall * std::min(t, 1.1f)) *
                       (1.0f + 0.035f * std::sin(kTwoPi * 7.0f * t));
      tone.SetFrequency(hz);
      sub.SetFrequency(0.5f * hz);
    }
    s[i] = 0.6f * soft.Process(tone.Next()) + 0.5f * sub.Next();
  }
  synth::ApplyAdsr(s, synth::Adsr{0.01f, 0.2f, 0.75f, 0.25f}, 1.05f);
  synth::Normalize(s, 0.7f);
  return s;
}

Signal PlayerOnFinish(int /*variant*/, std::uint32_t /*seed*/) {
  // C major up the arpeggio, then the chord an octave up, held.
  static constexpr float kArpeggio[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  static constexpr float kChord[] = {1046.5f, 1318.51f, 1567.98f};
  Signal s;
  for (int i = 0; i < 4; ++i) {
    const float at = 0.1f * static_cast<float>(i);
    MixInto(s, Note(kArpeggio[i], 0.09f, 0.12f), 0.8f, at);
    AddDing(s, at, kArpeggio[i] * 2.0f, 0.12f, 0.1f);
  }
  for (float hz : kChord) MixInto(s, Note(hz, 0.55f, 0.45f), 0.45f, 0.42f);
  AddDing(s, 0.42f, 2093.0f, 0.2f, 0.35f);
  synth::Normalize(s, 0.7f);
  synth::Fit(s, 1.6f, 0.3f);
  return s;
}

Signal OpenSkin(int /*variant*/, std::uint32_t seed) {
  Noise noise(seed);
  // Glittering pings running up a pentatonic scale.
  static constexpr float kScale[] = {1046.5f, 1174.66f, 1318.51f, 1567.98f, 1760.0f,
                                     2093.0f, 2349.32f, 2637.02f, 3135.96f, 3520.0f};
  Signal s;
  for (int i = 0; i < 14; ++i) {
    const float hz = kScale[i % 10] * (i >= 10 ? 2.0f : 1.0f);
    synth::AddPing(s, 0.05f * static_cast<float>(i), hz, 0.35f, 0.15f);
    synth::AddPing(s, 0.05f * static_cast<float>(i), hz * 2.01f, 0.1f, 0.08f);
  }
  // A shimmer of air that flickers like light on facets.
  const float seconds = 1.3f;
  Signal shimmer = noise.WhiteSignal(seconds);
  synth::OnePoleHighPass air(6000.0f);
  float flicker = 0.0f;
  for (std::size_t i = 0; i < shimmer.size(); ++i) {
    const float t = synth::TimeOf(i);
    if (i % 220 == 0) flicker = noise.Uniform(0.3f, 1.0f);
    const float swell = t < 0.5f ? t / 0.5f : std::max(0.0f, (seconds - t) / (seconds - 0.5f));
    shimmer[i] = air.Process(shimmer[i]) * swell * flicker;
  }
  MixInto(s, shimmer, 0.25f);
  // The reveal: a soft major chord.
  for (float hz : {1046.5f, 1318.51f, 1567.98f}) {
    Signal chord = synth::Tone(synth::Waveform::Triangle, hz, 0.7f);
    synth::ApplyAdsr(chord, synth::Adsr{0.02f, 0.1f, 0.7f, 0.4f}, 0.25f);
    MixInto(s, chord, 0.3f, 0.75f);
  }
  synth::Normalize(s, 0.7f);
  synth::Fit(s, 1.5f, 0.2f);
  return s;
}

Signal RandomSkin(int variant, std::uint32_t seed) {
  Noise noise(seed);
  // A short tick, like a wheel passing a peg; each variant its own pitch.
  static constexpr float kPitch[] = {2200.0f, 2600.0f, 1900.0f};
  const float hz = kPitch[variant % 3];
  Signal s(synth::SampleCount(0.05f));
  synth::AddPing(s, 0.0f, hz, 1.0f, 0.006f);
  synth::AddPing(s, 0.0f, hz * 1.5f, 0.3f, 0.004f);
  MixInto(s, NoiseBurst(noise, 0.01f, 0.0015f, 4000.0f, 16000.0f), 0.8f);
  synth::Normalize(s, 0.5f);
  synth::FadeOut(s, 0.005f);
  return s;
}

}  // namespace klonkeroo::clips
