#pragma once
// The event records shared by the notification services, kept in one place so that the desktop
// build and the test double cannot drift apart in what the report shows.

#include <cstddef>
#include <cstdint>

#include "platform/events/EventLog.h"
#include "platform/services/Notification.h"

namespace klonkeroo {

inline void RecordNotificationScheduled(EventLog& events, const Notification& notification) {
  events.Record("notification", {{"title", notification.Title},
                                 {"text", notification.Text},
                                 {"delaySeconds", notification.DelaySeconds},
                                 {"data", notification.Data},
                                 {"smallIcon", notification.SmallIcon},
                                 {"largeIcon", notification.LargeIcon}});
}

inline void RecordNotificationsCancelled(EventLog& events, std::size_t count) {
  events.Record("notificationsCancelled", {{"count", static_cast<std::int64_t>(count)}});
}

}  // namespace klonkeroo
