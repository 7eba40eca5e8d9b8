#pragma once
// The synthesiser's material: mono float samples at the game's one sample rate.

#include <cstddef>
#include <vector>

#include "platform/audio/ClipSamples.h"

namespace klonkeroo::synth {

inline constexpr int kSampleRate = ClipSamples::kDefaultRate;

using Signal = std::vector<float>;

// Samples in `seconds`, rounded to the nearest; 0 for a negative time.
inline std::size_t SampleCount(float seconds) {
  return seconds <= 0.0f ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5f);
}
inline float TimeOf(std::size_t sample) {
  return static_cast<float>(sample) / kSampleRate;
}

}  // namespace klonkeroo::synth
