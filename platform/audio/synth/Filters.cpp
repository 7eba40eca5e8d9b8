/*
 * Turns a frequency in Hz into the coefficients of each filter, first clamping it to at most 0.45
 * of the sample rate, below the half where digital frequencies fold back.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/BandPass.h"
#include "platform/audio/synth/OnePoleLowPass.h"

namespace klonkeroo::synth {
namespace {

constexpr float kNyquistGuard = 0.45f * kSampleRate;

}  // namespace

void OnePoleLowPass::SetCutoff(float cutoffHz) {
  const float fc = std::clamp(cutoffHz, 1.0f, kNyquistGuard);
  _a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * fc / kSampleRate);
}

void BandPass::Set(float centreHz, float q) {
  const double w0 =
      2.0 * std::numbers::pi * std::clamp(centreHz, 10.0f, kNyquistGuard) / kSampleRate;
  const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.05f));
  const double a0 = 1.0 + alpha;
  // Dividing by a0 here spares Process that division; the state in _z1 and _z2 is left alone.
  _b0 = static_cast<float>(alpha / a0);
  _a1 = static_cast<float>(-2.0 * std::cos(w0) / a0);
  _a2 = static_cast<float>((1.0 - alpha) / a0);
}

}  // namespace klonkeroo::synth
