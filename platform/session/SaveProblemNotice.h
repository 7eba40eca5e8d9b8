#pragma once
// The small notice the player gets when progress cannot be saved (a full disk, a store that
// turned read-only): a strip across the top of the screen saying so and why, above every screen
// but taking no presses, gone after a few seconds. The game plays on; Prefs keeps what it could
// not save and tries again.

#include <string>

#include "platform/objects/Component.h"

namespace klonkeroo {

class EventLog;
class World;

class SaveProblemNotice : public Component {
 public:
  static constexpr float ShownSeconds = 6.0f;
  static constexpr const char* ObjectName = "SaveProblemNotice";

  float Remaining = ShownSeconds;  // seconds of real time left

  void Update() override;

  // Records the problem in `events` and puts the notice on screen.
  static void Show(World& world, EventLog& events, const std::string& why);
};

}  // namespace klonkeroo
