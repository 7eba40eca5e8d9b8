#pragma once
// Measurements the audio tests make on their own, without the synthesiser's code: a plain
// FFT, energy in a band, the power at one frequency, the rate of zero crossings.

#include <cstddef>
#include <vector>

namespace klonkeroo::test {

constexpr double kRate = 44100.0;

// Share of the signal's energy between `loHz` and `hiHz` (whole signal, zero-padded FFT).
double BandFraction(const std::vector<float>& signal, double loHz, double hiHz);
// Power of the `hz` component of samples [begin, begin + count) (Goertzel).
double PowerAt(const std::vector<float>& signal, std::size_t begin, std::size_t count, double hz);
// Frequency of the strongest FFT bin of samples [begin, begin + count).
double PeakFrequency(const std::vector<float>& signal, std::size_t begin, std::size_t count);
// Frequency from the number of sign changes over samples [begin, begin + count).
double ZeroCrossingFrequency(const std::vector<float>& signal, std::size_t begin,
                             std::size_t count);
// Power-weighted mean frequency of samples [begin, begin + count).
double Centroid(const std::vector<float>& signal, std::size_t begin, std::size_t count);
double RmsOf(const std::vector<float>& signal);
double PeakOf(const std::vector<float>& signal);

}  // namespace klonkeroo::test
