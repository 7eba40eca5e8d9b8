/*
 * Stores and reads named values. Setters copy the name into an owned key, while getters search
 * with the string_view itself and insert nothing, so asking for an unset name changes neither map.
 */
#include "platform/animation/AnimatorParameters.h"

namespace klonkeroo {

void AnimatorParameters::SetInteger(std::string_view name, std::int32_t value) {
  _integers.insert_or_assign(std::string(name), value);
}

std::int32_t AnimatorParameters::GetInteger(std::string_view name) const {
  auto it = _integers.find(name);
  return it == _integers.end() ? 0 : it->second;
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
  _bools.insert_or_assign(std::string(name), value);
}

bool AnimatorParameters::GetBool(std::string_view name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

}  // namespace klonkeroo
