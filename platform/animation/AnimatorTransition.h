#pragma once
// A way out of a state that the animator takes by itself once the parameters say so: an enemy
// set walking leaves its idle for "Walk", a punch that has played returns to "Taunt".
//
// A transition leaves the states in From, or, with From empty, any state but those in Except.
// It fires when every condition holds and, with an ExitTime, once the current state's
// normalized time has reached it (a state without a clip, or with a clip of no length, has
// played through at once).
//
// Nothing remembers how a state was entered. So that a state the game starts with Play()
// stays while the parameters that held before are still set, an any-state transition lists
// such states in Except; a transition from named states waits for their ExitTime instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorParameters.h"

namespace klonkeroo {

enum class AnimatorConditionKind : std::int32_t { IntEquals, IntNotEquals, BoolTrue, BoolFalse };

struct AnimatorCondition {
  AnimatorConditionKind Kind = AnimatorConditionKind::BoolTrue;
  std::string Parameter;
  // What the integer kinds compare the integer parameter with.
  std::int32_t Value = 0;

  static AnimatorCondition Equals(std::string parameter, std::int32_t value);
  static AnimatorCondition NotEquals(std::string parameter, std::int32_t value);
  static AnimatorCondition IsTrue(std::string parameter);
  static AnimatorCondition IsFalse(std::string parameter);

  bool Holds(const AnimatorParameters& parameters) const;
};

struct AnimatorTransition {
  std::vector<std::string> From;
  std::vector<std::string> Except;
  std::string To;
  std::vector<AnimatorCondition> Conditions;
  std::optional<float> ExitTime;

  bool Leaves(std::string_view state) const;
  // Whether it takes an animator in `state`, `normalizedTime` through it, elsewhere: never to
  // the state already playing.
  bool Fires(std::string_view state, float normalizedTime,
             const AnimatorParameters& parameters) const;
};

}  // namespace klonkeroo
