/*
 * Turns a recorded event into one line by streaming its type and then its fields in stored order,
 * each value printed by its own kind. The list version does the same for every event, keeping
 * their order.
 */
#include "tests/services/EventText.h"

#include <sstream>
#include <type_traits>
#include <variant>

namespace klonkeroo::test {

std::string EventText(const RecordedEvent& event) {
  std::ostringstream text;
  text << event.Type << '{';
  const char* separator = "";
  for (const auto& field : event.Fields) {
    text << separator << field.Name << '=';
    std::visit(
        [&text](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>) {
            text << '"' << value << '"';
          } else if constexpr (std::is_same_v<T, bool>) {
            // Streamed directly, a bool would print as 1 or 0.
            text << (value ? "true" : "false");
          } else {
            text << value;
          }
        },
        field.Value);
    separator = ", ";
  }
  text << '}';
  return text.str();
}

std::vector<std::string> EventTexts(const std::vector<RecordedEvent>& events) {
  std::vector<std::string> texts;
  for (const auto& event : events) texts.push_back(EventText(event));
  return texts;
}

}  // namespace klonkeroo::test
