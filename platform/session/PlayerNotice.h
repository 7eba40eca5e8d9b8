#pragma once
// A small notice to the player about a problem the game plays on with (progress that cannot be
// saved) or cannot get past (a level that would not load): a strip across the top of the screen,
// above every screen but taking no presses, gone after a few seconds or there to stay.

#include <string>

#include "platform/objects/Component.h"

namespace klonkeroo {

class EventLog;
class World;

class PlayerNotice : public Component {
 public:
  static constexpr float ShownSeconds = 6.0f;
  static constexpr const char* ObjectName = "PlayerNotice";

  float Remaining = ShownSeconds;  // seconds of real time left; below 0 once for ever
  bool Stays = false;

  void Update() override;

  // Records "title: detail" in `events` as an event of `type` and puts both lines on screen,
  // for ShownSeconds or, with `stays`, until the game ends.
  static void Show(World& world, EventLog& events, const std::string& type,
                   const std::string& title, const std::string& detail, bool stays = false);
};

}  // namespace klonkeroo
