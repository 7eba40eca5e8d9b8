#pragma once
// Level tracking shared by the ads services: each call becomes a `track` event and one JSON line
// in tracking.jsonl in the data directory, so a run's tracking can be read after the game quit.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/events/EventLog.h"

namespace klonkeroo {

class TrackingLog {
 public:
  // An empty data directory keeps tracking in the event log only.
  TrackingLog(EventLog& events, const std::filesystem::path& dataDirectory);

  // `kind` is "start", "complete" or "fail".
  void Record(const std::string& kind, std::int32_t level, const std::string& a,
              const std::string& b);

  // Why tracking.jsonl could not be opened or written; empty while all is well.
  const std::string& Problem() const { return _problem; }

 private:
  EventLog& _events;
  std::filesystem::path _path;
  std::ofstream _file;
  std::string _problem;
};

}  // namespace klonkeroo
