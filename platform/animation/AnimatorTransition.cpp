/*
 * Decides whether a transition fires. Fires rules out a move to the current state, asks Leaves
 * whether that state may be left, and then checks the exit time and finally the conditions, whose
 * Holds reads the parameters. Nothing is kept between calls.
 */
#include "platform/animation/AnimatorTransition.h"

#include <algorithm>
#include <utility>

namespace klonkeroo {

AnimatorCondition AnimatorCondition::Equals(std::string parameter, std::int32_t value) {
  return {AnimatorConditionKind::IntEquals, std::move(parameter), value};
}

AnimatorCondition AnimatorCondition::NotEquals(std::string parameter, std::int32_t value) {
  return {AnimatorConditionKind::IntNotEquals, std::move(parameter), value};
}

AnimatorCondition AnimatorCondition::IsTrue(std::string parameter) {
  return {AnimatorConditionKind::BoolTrue, std::move(parameter), 0};
}

AnimatorCondition AnimatorCondition::IsFalse(std::string parameter) {
  return {AnimatorConditionKind::BoolFalse, std::move(parameter), 0};
}

bool AnimatorCondition::Holds(const AnimatorParameters& parameters) const {
  switch (Kind) {
    // An unset parameter reads as 0, so Equals("Idle", 0) holds before anyone sets "Idle".
    case AnimatorConditionKind::IntEquals:
      return parameters.GetInteger(Parameter) == Value;
    case AnimatorConditionKind::IntNotEquals:
      return parameters.GetInteger(Parameter) != Value;
    case AnimatorConditionKind::BoolTrue:
      return parameters.GetBool(Parameter);
    case AnimatorConditionKind::BoolFalse:
      return !parameters.GetBool(Parameter);
  }
  return false;
}

bool AnimatorTransition::Leaves(std::string_view state) const {
  const auto named = [state](const std::string& s) { return s == state; };
  // With Except empty too, none_of is true and every state can be left.
  if (From.empty()) return std::none_of(Except.begin(), Except.end(), named);
  return std::any_of(From.begin(), From.end(), named);
}

bool AnimatorTransition::Fires(std::string_view state, float normalizedTime,
                               const AnimatorParameters& parameters) const {
  if (To == state || !Leaves(state)) return false;
  // Written as a negated >= so that a NaN time blocks the transition; a plain < would be false for
  // NaN and let it through.
  if (ExitTime && !(normalizedTime >= *ExitTime)) return false;
  return std::all_of(Conditions.begin(), Conditions.end(),
                     [&](const AnimatorCondition& c) { return c.Holds(parameters); });
}

}  // namespace klonkeroo
