#pragma once
// One property of one transform of a rig over time, straight lines between its keys.

#include <string>
#include <vector>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/Keyframe.h"

namespace klonkeroo {

class AnimationTrack {
 public:
  // `path` names the transform below the animator's object ("Hips/Spine"); empty for the
  // animator's own object. Keys may come in any order; two at one time make a jump: the
  // earlier is the value approached, the later the value from then on.
  AnimationTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);

  const std::string& Path() const { return _path; }
  AnimatedProperty Property() const { return _property; }
  const std::vector<Keyframe>& Keys() const { return _keys; }
  // Time of the last key; 0 without keys.
  float Length() const { return _keys.empty() ? 0.0f : _keys.back().Time; }
  // The value at `time`: the first key's before it, the last key's after it. Needs a key.
  Vector3 Evaluate(float time) const;

 private:
  std::string _path;
  AnimatedProperty _property;
  std::vector<Keyframe> _keys;
};

}  // namespace klonkeroo
