/*
 * Keys are sorted by time once, on construction, and evaluation relies on that order to find the
 * two keys around a time by binary search.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>
#include <utility>

namespace klonkeroo {

AnimationTrack::AnimationTrack(std::string path, AnimatedProperty property,
                               std::vector<Keyframe> keys)
    : _path(std::move(path)), _property(property), _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

Vector3 AnimationTrack::Evaluate(float time) const {
  // Written so that a time that is not a number also lands on the first key.
  if (!(time >= _keys.front().Time)) return _keys.front().Value;
  if (time >= _keys.back().Time) return _keys.back().Value;
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.Time; });
  // The returns above ensure that both neighbours exist and that b is later than a, so the
  // division is never by zero: keys at 1 and 3 with time 1.5 give t = 0.25.
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float t = (time - a.Time) / (b.Time - a.Time);
  return Vector3::LerpUnclamped(a.Value, b.Value, t);
}

}  // namespace klonkeroo
