/*
 * Keeps clips by state name and transitions in a list, and answers lookups with pointers into its
 * own storage. AddTransition can reallocate that list, so a pointer from NextTransition must not
 * be held across it.
 */
#include "platform/animation/AnimatorController.h"

#include <utility>

namespace klonkeroo {

AnimatorController& AnimatorController::AddState(std::string state, AnimationClip clip) {
  _states.insert_or_assign(std::move(state), std::move(clip));
  return *this;
}

const AnimationClip* AnimatorController::FindClip(std::string_view state) const {
  // The map's std::less<> lets a string_view search without building a std::string.
  auto it = _states.find(state);
  return it == _states.end() ? nullptr : &it->second;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  _transitions.push_back(std::move(transition));
  return *this;
}

const AnimatorTransition* AnimatorController::NextTransition(
    std::string_view state, float normalizedTime, const AnimatorParameters& parameters) const {
  for (const AnimatorTransition& transition : _transitions) {
    if (transition.Fires(state, normalizedTime, parameters)) return &transition;
  }
  return nullptr;
}

}  // namespace klonkeroo
