#pragma once

#include <string>

#include "platform/events/EventLog.h"
#include "platform/services/HapticsService.h"

namespace klonkeroo {

// A desktop has nothing to vibrate; the record lets tests check the game asked at the right time.
class DesktopHapticsService final : public HapticsService {
 public:
  explicit DesktopHapticsService(EventLog& events) : _events(events) {}

  void Light() override { Record("light"); }
  void Tick() override { Record("tick"); }
  void Success() override { Record("success"); }
  void Failure() override { Record("failure"); }

 private:
  void Record(const char* kind) { _events.Record("haptic", {{"kind", std::string(kind)}}); }

  EventLog& _events;
};

}  // namespace klonkeroo
