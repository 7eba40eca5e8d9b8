#pragma once
// The states a kind of rig can play ("Idle", "Walk", "Taunt", ...), each with its clip, and
// the transitions between them that the animator's parameters drive. Many animators share one
// controller: enemies of a kind name the same one in their scene data.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorTransition.h"

namespace klonkeroo {

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  // Adds or replaces a state.
  AnimatorController& AddState(std::string state, AnimationClip clip);
  // The clip of a state, or nullptr for a state this controller doesn't have.
  const AnimationClip* FindClip(std::string_view state) const;
  // Transitions are tried in the order they were added.
  AnimatorController& AddTransition(AnimatorTransition transition);
  const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
  // The first transition that fires for an animator in `state`, `normalizedTime` through it;
  // nullptr when none does.
  const AnimatorTransition* NextTransition(std::string_view state, float normalizedTime,
                                           const AnimatorParameters& parameters) const;

 private:
  std::string _name;
  std::map<std::string, AnimationClip, std::less<>> _states;
  std::vector<AnimatorTransition> _transitions;
};

}  // namespace klonkeroo
