#pragma once

#include "platform/events/EventLog.h"
#include "platform/services/AnalyticsService.h"

namespace klonkeroo {

// The desktop build has no analytics provider; starting one is recorded so the report shows the
// game did its part.
class DesktopAnalyticsService final : public AnalyticsService {
 public:
  explicit DesktopAnalyticsService(EventLog& events) : _events(events) {}

  void Initialize() override { _events.Record("analytics", {{"initialized", true}}); }

 private:
  EventLog& _events;
};

}  // namespace klonkeroo
