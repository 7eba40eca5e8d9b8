#pragma once
// Events as one line of text, so a test states the whole expected event, type and every field
// in order, and a mismatch prints readably.

#include <string>
#include <vector>

#include "platform/events/EventLog.h"

namespace klonkeroo::test {

// e.g. rewarded{placement="shop", result="success"}
std::string EventText(const RecordedEvent& event);
std::vector<std::string> EventTexts(const std::vector<RecordedEvent>& events);

}  // namespace klonkeroo::test
