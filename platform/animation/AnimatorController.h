#pragma once
// The states a kind of rig can play ("Idle", "Walk", "Taunt", ...), each with its clip. Many
// animators share one controller: enemies of a kind name the same one in their scene data.

#include <map>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"

namespace klonkeroo {

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  // Adds or replaces a state.
  AnimatorController& AddState(std::string state, AnimationClip clip);
  // The clip of a state, or nullptr for a state this controller doesn't have.
  const AnimationClip* FindClip(std::string_view state) const;

 private:
  std::string _name;
  std::map<std::string, AnimationClip, std::less<>> _states;
};

}  // namespace klonkeroo
