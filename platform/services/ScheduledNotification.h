#pragma once

#include "platform/services/Notification.h"

namespace klonkeroo {

// A notification waiting for its time; the due time is absolute so it means the same to a later
// launch.
struct ScheduledNotification {
  Notification Notice;
  double DueTime = 0.0;  // Unix seconds
};

}  // namespace klonkeroo
