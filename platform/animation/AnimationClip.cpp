#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace klonkeroo {

AnimationClip& AnimationClip::Add(AnimationTrack track) {
  // A track without keys would have nothing to say; dropping it keeps evaluation total.
  if (track.Keys().empty()) return *this;
  _length = std::max(_length, track.Length());
  _tracks.push_back(std::move(track));
  return *this;
}

float AnimationClip::LocalTime(double elapsed) const {
  if (_length <= 0.0f) return 0.0f;
  if (!Loop) return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(_length)));
  double wrapped = std::fmod(elapsed, static_cast<double>(_length));
  if (wrapped < 0.0) wrapped += _length;
  return static_cast<float>(wrapped);
}

}  // namespace klonkeroo
