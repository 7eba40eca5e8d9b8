#include "platform/animation/Animator.h"

namespace klonkeroo {

void Animator::Play(std::string_view stateName) { _state = std::string(stateName); }

void Animator::SetInteger(std::string_view name, std::int32_t value) {
  _integers.insert_or_assign(std::string(name), value);
}

std::int32_t Animator::GetInteger(std::string_view name) const {
  auto it = _integers.find(name);
  return it == _integers.end() ? 0 : it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  _bools.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

void Animator::Awake() {
  if (_state.empty() && !DefaultState.empty()) _state = DefaultState;
}

}  // namespace klonkeroo
