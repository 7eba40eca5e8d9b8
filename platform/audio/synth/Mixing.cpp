/*
 * Adds parts and decaying sines into a signal that grows to hold them, and measures, scales and
 * fades signals in place. Times in seconds become sample counts through SampleCount.
 */
#include "platform/audio/synth/Mixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klonkeroo::synth {

void MixInto(Signal& into, const Signal& part, float gain, float atSeconds) {
  const std::size_t at = SampleCount(atSeconds);
  // Only grows: a part that ends earlier leaves the length alone.
  if (into.size() < at + part.size()) into.resize(at + part.size(), 0.0f);
  for (std::size_t i = 0; i < part.size(); ++i) into[at + i] += gain * part[i];
}

void AddPing(Signal& into, float atSeconds, float hz, float amplitude, float tau) {
  // A tone at or above half the sample rate would come out at a false lower pitch, so it is left
  // out.
  if (tau <= 0.0f || hz <= 0.0f || hz >= 0.5f * kSampleRate) return;
  // y[n] = A r^n sin(w n) obeys y[n] = 2 r^k cos(k w) y[n-k] - r^2k y[n-2k] for any k. With
  // k = 4 there are four independent chains instead of one long one, which the processor can
  // run side by side: rings are most of the work of glass and coins.
  constexpr std::size_t k = 4;
  const double r = std::exp(-1.0 / (static_cast<double>(tau) * kSampleRate));
  const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
  const double rk = std::pow(r, static_cast<double>(k));
  const double c = 2.0 * rk * std::cos(static_cast<double>(k) * w);
  const double r2k = rk * rk;
  const std::size_t at = SampleCount(atSeconds);
  // ln(1000) time constants bring the level down to a thousandth. With tau worth 100 samples that
  // is 690 + 1 = 691, rounded up to 692 to make whole blocks of four.
  std::size_t length = static_cast<std::size_t>(std::log(1e3) * tau * kSampleRate) + 1;
  length = (length + k - 1) / k * k;
  // The first two blocks are always written below, so there must be room for eight samples.
  if (length < 2 * k) length = 2 * k;
  if (into.size() < at + length) into.resize(at + length, 0.0f);
  double older[k], old[k];
  for (std::size_t j = 0; j < k; ++j) {
    const double n0 = static_cast<double>(j), n1 = static_cast<double>(j + k);
    older[j] = amplitude * std::pow(r, n0) * std::sin(w * n0);
    old[j] = amplitude * std::pow(r, n1) * std::sin(w * n1);
    into[at + j] += static_cast<float>(older[j]);
    into[at + k + j] += static_cast<float>(old[j]);
  }
  float* out = into.data() + at;
  for (std::size_t n = 2 * k; n < length; n += k) {
    for (std::size_t j = 0; j < k; ++j) {
      // Sample 8 comes from samples 4 and 0, sample 9 from 5 and 1; double precision keeps
      // rounding errors small as they feed back.
      const double y = c * old[j] - r2k * older[j];
      older[j] = old[j];
      old[j] = y;
      out[n + j] += static_cast<float>(y);
    }
  }
}

float Peak(const Signal& signal) {
  float peak = 0.0f;
  for (float x : signal) peak = std::max(peak, std::fabs(x));
  return peak;
}

float Rms(const Signal& signal) {
  if (signal.empty()) return 0.0f;
  double sum = 0.0;
  for (float x : signal) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

void Scale(Signal& signal, float gain) {
  for (float& x : signal) x *= gain;
}

void Normalize(Signal& signal, float peak) {
  const float loudest = Peak(signal);
  if (loudest > 0.0f) Scale(signal, peak / loudest);
}

void FadeOut(Signal& signal, float seconds) {
  const std::size_t n = std::min(SampleCount(seconds), signal.size());
  if (n == 0) return;
  const std::size_t start = signal.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // With n = 4 the gains are 0.75, 0.5, 0.25 and 0.
    signal[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
  }
}

void Fit(Signal& signal, float seconds, float fade) {
  // Resizing comes first so the fade lands on the final end; in a padded signal it may fall on
  // added zeros alone.
  signal.resize(SampleCount(seconds), 0.0f);
  FadeOut(signal, fade);
}

}  // namespace klonkeroo::synth
