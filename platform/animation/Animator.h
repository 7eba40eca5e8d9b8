#pragma once
// Plays a character's animation states and holds the parameters its transitions read
// ("Idle", "Walk", "Taunt", ...). The pose itself comes with the animation backend; this keeps
// what was asked of it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator : public Component {
 public:
  // Playback rate: 1 normal, 0 frozen.
  float Speed = 1.0f;
  // The state entered when the animator first wakes; empty for none.
  std::string DefaultState;

  // Switches to the named state at once, from its beginning.
  void Play(std::string_view stateName);
  const std::string& CurrentState() const { return _state; }

  // Parameters never set read as 0 and false.
  void SetInteger(std::string_view name, std::int32_t value);
  std::int32_t GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  void Awake() override;

 private:
  friend void RegisterAnimationTypes();
  std::string _state;
  std::map<std::string, std::int32_t, std::less<>> _integers;
  std::map<std::string, bool, std::less<>> _bools;
};

}  // namespace klonkeroo
