#pragma once
// Local notifications. The game cancels everything at start-up (the player is back, reminders
// are moot) and schedules new ones when it pauses or quits.

#include "platform/services/Notification.h"

namespace klonkeroo {

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // Cancels every pending notification, including those an earlier launch scheduled.
  virtual void Initialize() = 0;
  virtual void Schedule(const Notification& notification) = 0;
};

}  // namespace klonkeroo
