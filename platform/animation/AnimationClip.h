#pragma once
// A pose over time for a rig: tracks on named transforms, played once (holding the last pose)
// or looping.

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationTrack.h"

namespace klonkeroo {

class AnimationClip {
 public:
  bool Loop = false;

  AnimationClip() = default;
  explicit AnimationClip(bool loop) : Loop(loop) {}

  AnimationClip& Add(AnimationTrack track);
  AnimationClip& Add(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    return Add(AnimationTrack(std::move(path), property, std::move(keys)));
  }
  const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
  // Seconds to the last key of any track.
  float Length() const { return _length; }
  // The time within the clip that `elapsed` seconds of playing reach: wrapped when looping,
  // held at the ends otherwise.
  float LocalTime(double elapsed) const;

 private:
  std::vector<AnimationTrack> _tracks;
  float _length = 0.0f;
};

}  // namespace klonkeroo
