#pragma once
// The debug log. The game can switch its output off (the shipped build does); the headless
// runner's --log keeps the lines anyway and records them in its report. Engine errors (a bad
// scene file, a refused operation) are never silenced.

#include <string_view>

namespace klonkeroo {

class EventLog;

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void SetLogEnabled(bool enabled);
  static bool LogEnabled();

  // Engine side: keep game log lines even when switched off, recording them as `log` events.
  static void SetForced(bool forced, EventLog* events);
  // Silences the stderr copy of game log lines (tests, benchmarks); errors still print.
  static void SetEcho(bool echo);
  // Always printed on stderr and recorded as an `error` event when an event log is set.
  static void EngineError(std::string_view message);
  static void SetErrorEvents(EventLog* events);
};

}  // namespace klonkeroo
