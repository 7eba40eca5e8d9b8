#pragma once
// The notification service of the desktop build. Nothing pops up on the desktop, but the pending
// list lives in notifications.json in the data directory so that the next launch cancels what
// this one scheduled, exactly as the system would.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/events/EventLog.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ScheduledNotification.h"

namespace klonkeroo {

class DesktopNotificationService final : public NotificationService {
 public:
  using Clock = std::function<double()>;  // Unix seconds

  // Reads the list an earlier launch left. An empty data directory keeps the list in memory.
  // Without a clock, the system's wall clock is used.
  DesktopNotificationService(EventLog& events, std::filesystem::path dataDirectory,
                             Clock clock = {});

  // Counts as cancelled only what was still due in the future; the rest was already shown.
  void Initialize() override;
  void Schedule(const Notification& notification) override;

  const std::vector<ScheduledNotification>& Pending() const { return _pending; }
  // The latest trouble with notifications.json (unreadable, corrupt, not writable); empty
  // while there was none. A file that could not be read counts as an empty list.
  const std::string& Problem() const { return _problem; }

 private:
  void Load();
  void Save();

  EventLog& _events;
  std::filesystem::path _path;
  Clock _clock;
  std::vector<ScheduledNotification> _pending;
  std::string _problem;
};

}  // namespace klonkeroo
