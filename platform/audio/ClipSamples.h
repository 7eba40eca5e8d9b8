#pragma once
// The sound of one clip: interleaved float samples in [-1, 1] at a fixed rate. Float keeps the
// synthesiser simple and exact; a device converts to its own format once, when it first plays
// the clip.

#include <cstddef>
#include <vector>

namespace klonkeroo {

struct ClipSamples {
  static constexpr int kDefaultRate = 44100;

  int SampleRate = kDefaultRate;
  int Channels = 1;  // 1 mono, 2 stereo (interleaved left, right)
  std::vector<float> Samples;

  std::size_t Frames() const {
    return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
  }
  double Seconds() const {
    return SampleRate > 0 ? static_cast<double>(Frames()) / SampleRate : 0.0;
  }
};

}  // namespace klonkeroo
