#pragma once
// The record of what the game told the outside world in a run: scene loads, tracking, adverts,
// sounds, haptics, notifications and log lines. The headless runner writes it into its report;
// tests read it to check what the game did. Owned by the engine; services get a reference.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace klonkeroo {

using EventValue = std::variant<bool, std::int64_t, double, std::string>;

struct EventField {
  std::string Name;
  EventValue Value;
};

struct RecordedEvent {
  std::int64_t Frame = 0;  // frame number in which the event happened
  double Time = 0.0;       // unscaled seconds since the run started
  std::string Type;
  std::vector<EventField> Fields;

  // The value of a field, or nullptr when the event has none of that name.
  const EventValue* Find(const std::string& name) const;
};

class EventLog {
 public:
  // Stamps every later event; the frame loop calls it at the start of each frame.
  void SetClock(std::int64_t frame, double unscaledTime) {
    _frame = frame;
    _time = unscaledTime;
  }

  void Record(std::string type, std::vector<EventField> fields = {});

  const std::vector<RecordedEvent>& Events() const { return _events; }
  // Every event of the given type, in the order recorded.
  std::vector<RecordedEvent> OfType(const std::string& type) const;
  void Clear() { _events.clear(); }

 private:
  std::int64_t _frame = 0;
  double _time = 0.0;
  std::vector<RecordedEvent> _events;
};

}  // namespace klonkeroo
