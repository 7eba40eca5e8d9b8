#pragma once

#include <string>

namespace klonkeroo {

// A local notification the system shows later, such as a reminder to come back and play.
struct Notification {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  std::string LargeIcon;
  std::string Data;  // handed back to the game when the player opens the notification
  double DelaySeconds = 0.0;
};

}  // namespace klonkeroo
