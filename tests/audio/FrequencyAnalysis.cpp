/*
 * Measures signals in the frequency and time domains so that tests can check what a clip sounds
 * like. BandFraction, PeakFrequency and Centroid go through Transform, which copies a slice into a
 * power-of-two buffer and runs Fft on it in place. PowerAt avoids the FFT and filters for one
 * frequency, while the remaining functions work directly on the samples. Frequencies assume input
 * at kRate, and the spectral powers are not normalised, so they mean something only as ratios or
 * between slices of equal length.
 */
#include "FrequencyAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace klonkeroo::test {
namespace {

using Complex = std::complex<double>;

// Iterative radix-2 transform, in place. The size must be a power of two, which Transform
// guarantees; the result is not scaled by the length.
void Fft(std::vector<Complex>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order, with j counting from the top bit down: for n = 8, i = 1,
  // 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each pass joins neighbouring transforms of len / 2 into one of len, so the passes must run
  // from short to long.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const Complex step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      Complex w(1.0);
      for (std::size_t j = 0; j < len / 2; ++j) {
        const Complex u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Pads with zeros up to the next power of two, so 3000 samples use 4096 bins. Positions past the
// end of the signal also stay zero.
std::vector<Complex> Transform(const std::vector<float>& signal, std::size_t begin,
                               std::size_t count, bool window) {
  std::size_t n = 1;
  while (n < count) n <<= 1;
  std::vector<Complex> a(n);
  for (std::size_t i = 0; i < count && begin + i < signal.size(); ++i) {
    // A Hann window fades the slice in and out, because a hard cut would smear energy over distant
    // bins.
    const double w = window ? 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                   static_cast<double>(count))
                            : 1.0;
    a[i] = signal[begin + i] * w;
  }
  Fft(a);
  return a;
}

}  // namespace

double BandFraction(const std::vector<float>& signal, double loHz, double hiHz) {
  const std::vector<Complex> a = Transform(signal, 0, signal.size(), false);
  double band = 0.0, total = 0.0;
  // Bin 0 is the constant offset and is skipped, and the upper half mirrors the lower for real
  // input. Bin k lies at k * kRate / n, so bin 10 of 1024 is about 431 Hz.
  for (std::size_t k = 1; k < a.size() / 2; ++k) {
    const double hz = static_cast<double>(k) * kRate / static_cast<double>(a.size());
    const double e = std::norm(a[k]);
    total += e;
    if (hz >= loHz && hz < hiHz) band += e;
  }
  return total > 0.0 ? band / total : 0.0;
}

double PowerAt(const std::vector<float>& signal, std::size_t begin, std::size_t count, double hz) {
  const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / kRate);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = begin; i < begin + count && i < signal.size(); ++i) {
    const double s0 = signal[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Squared magnitude from the last two filter states, which needs no complex arithmetic. It grows
  // with `count`, so compare only slices of the same length.
  return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

double PeakFrequency(const std::vector<float>& signal, std::size_t begin, std::size_t count) {
  const std::vector<Complex> a = Transform(signal, begin, count, true);
  std::size_t best = 1;
  for (std::size_t k = 1; k < a.size() / 2; ++k) {
    if (std::norm(a[k]) > std::norm(a[best])) best = k;
  }
  return static_cast<double>(best) * kRate / static_cast<double>(a.size());
}

double Centroid(const std::vector<float>& signal, std::size_t begin, std::size_t count) {
  const std::vector<Complex> a = Transform(signal, begin, count, true);
  double weighted = 0.0, total = 0.0;
  for (std::size_t k = 1; k < a.size() / 2; ++k) {
    const double e = std::norm(a[k]);
    weighted += e * static_cast<double>(k) * kRate / static_cast<double>(a.size());
    total += e;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

double ZeroCrossingFrequency(const std::vector<float>& signal, std::size_t begin,
                             std::size_t count) {
  std::size_t crossings = 0;
  const std::size_t end = std::min(signal.size(), begin + count);
  for (std::size_t i = begin + 1; i < end; ++i) {
    // Zero counts as positive, so a wave that touches zero and returns to the positive side adds
    // no crossing.
    if ((signal[i - 1] < 0.0f) != (signal[i] < 0.0f)) ++crossings;
  }
  // A cycle crosses zero twice: 100 crossings in 4410 samples (0.1 s) give 50 cycles, or 500 Hz.
  // The slice must not be empty, since its length is the divisor.
  return static_cast<double>(crossings) / 2.0 * kRate / static_cast<double>(end - begin);
}

double RmsOf(const std::vector<float>& signal) {
  double sum = 0.0;
  for (float x : signal) sum += static_cast<double>(x) * x;
  return signal.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(signal.size()));
}

double PeakOf(const std::vector<float>& signal) {
  double peak = 0.0;
  for (float x : signal) peak = std::max(peak, static_cast<double>(std::fabs(x)));
  return peak;
}

}  // namespace klonkeroo::test
