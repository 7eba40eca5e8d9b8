#include "platform/services/TrackingLog.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

namespace klonkeroo {

namespace {

double UnixSecondsNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

TrackingLog::TrackingLog(EventLog& events, const std::filesystem::path& dataDirectory)
    : _events(events) {
  if (dataDirectory.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(dataDirectory, error);
  _path = dataDirectory / "tracking.jsonl";
  // Append: every launch adds to the history instead of replacing it.
  _file.open(_path, std::ios::out | std::ios::app | std::ios::binary);
  if (!_file) _problem = "cannot open " + _path.string() + " for appending";
}

void TrackingLog::Record(const std::string& kind, std::int32_t level, const std::string& a,
                         const std::string& b) {
  _events.Record("track", {{"kind", kind}, {"level", std::int64_t{level}}, {"a", a}, {"b", b}});
  if (!_file.is_open()) return;

  const nlohmann::json line = {
      {"kind", kind}, {"level", level}, {"a", a}, {"b", b}, {"timestamp", UnixSecondsNow()}};
  // Replacing invalid UTF-8 keeps a stray byte in a level name from costing the whole line.
  _file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed per line so that a crash loses at most the line being written.
  _file.flush();
  if (!_file) _problem = "cannot write to " + _path.string();
}

}  // namespace klonkeroo
