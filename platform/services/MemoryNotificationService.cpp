/*
 * Holds scheduled notices in a list that nothing here delivers.
 */
#include "platform/services/MemoryNotificationService.h"

#include "platform/services/NotificationEvents.h"

namespace klonkeroo {

void MemoryNotificationService::Initialize() {
  // Counted before the clear, or the event would report 0.
  RecordNotificationsCancelled(_events, _pending.size());
  _pending.clear();
}

void MemoryNotificationService::Schedule(const Notification& notification) {
  RecordNotificationScheduled(_events, notification);
  _pending.push_back(notification);
}

}  // namespace klonkeroo
