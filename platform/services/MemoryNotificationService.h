#pragma once
// The notification service of tests: keeps the pending list in memory and records the same
// events as the desktop build.

#include <vector>

#include "platform/events/EventLog.h"
#include "platform/services/NotificationService.h"

namespace klonkeroo {

class MemoryNotificationService final : public NotificationService {
 public:
  explicit MemoryNotificationService(EventLog& events) : _events(events) {}

  void Initialize() override;
  void Schedule(const Notification& notification) override;

  const std::vector<Notification>& Pending() const { return _pending; }

 private:
  EventLog& _events;
  std::vector<Notification> _pending;
};

}  // namespace klonkeroo
