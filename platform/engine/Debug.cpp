/*
 * Sends game log messages through Emit, which filters them by one shared state and writes them to
 * stderr, the forced event log, or both. Engine errors take their own path and ignore those
 * switches.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <string>

#include "platform/events/EventLog.h"

namespace klonkeroo {
namespace {

struct LogState {
  bool Enabled = true;
  bool Forced = false;
  bool Echo = true;
  EventLog* ForcedEvents = nullptr;
  EventLog* ErrorEvents = nullptr;
};

// Built on first use, so logging works even during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

void Emit(const char* level, std::string_view message) {
  LogState& s = State();
  // Forcing overrides a game that has switched its log off.
  if (!s.Enabled && !s.Forced) return;
  if (s.Echo)
    std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(message.size()), message.data());
  // Recording does not depend on the echo, so a silent run still keeps its log.
  if (s.Forced && s.ForcedEvents != nullptr) {
    s.ForcedEvents->Record("log", {{"text", std::string(level) + std::string(message)}});
  }
}

}  // namespace

void Debug::Log(std::string_view message) {
  Emit("", message);
}
void Debug::LogWarning(std::string_view message) {
  Emit("warning: ", message);
}
void Debug::LogError(std::string_view message) {
  Emit("error: ", message);
}
void Debug::SetLogEnabled(bool enabled) {
  State().Enabled = enabled;
}
bool Debug::LogEnabled() {
  return State().Enabled;
}

void Debug::SetForced(bool forced, EventLog* events) {
  State().Forced = forced;
  // The pointer is not owned; the log must outlive its use here.
  State().ForcedEvents = events;
}

void Debug::SetEcho(bool echo) {
  State().Echo = echo;
}
void Debug::SetErrorEvents(EventLog* events) {
  State().ErrorEvents = events;
}

void Debug::EngineError(std::string_view message) {
  std::fprintf(stderr, "klonkeroo: %.*s\n", static_cast<int>(message.size()), message.data());
  if (EventLog* events = State().ErrorEvents)
    events->Record("error", {{"text", std::string(message)}});
}

}  // namespace klonkeroo
