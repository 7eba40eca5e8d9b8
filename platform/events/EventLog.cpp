/*
 * Appends stamped events to one list and answers lookups by scanning from the front.
 */
#include "platform/events/EventLog.h"

namespace klonkeroo {

const EventValue* RecordedEvent::Find(const std::string& name) const {
  for (const auto& field : Fields) {
    // With duplicate names the first wins; the pointer lasts no longer than the event's fields.
    if (field.Name == name) return &field.Value;
  }
  return nullptr;
}

void EventLog::Record(std::string type, std::vector<EventField> fields) {
  _events.push_back(RecordedEvent{_frame, _time, std::move(type), std::move(fields)});
}

std::vector<RecordedEvent> EventLog::OfType(const std::string& type) const {
  std::vector<RecordedEvent> result;
  for (const auto& event : _events) {
    if (event.Type == type) result.push_back(event);
  }
  return result;
}

}  // namespace klonkeroo
