/*
 * Keeps a list of scheduled notifications with their due times and mirrors it to a JSON file. The
 * constructor loads what an earlier run left, Initialize counts and clears it, and Schedule adds
 * to it; both of these write the whole list back. Initialize should therefore run before the first
 * Schedule, or it drops the new entries too. File trouble does not stop the service: it leaves a
 * message in _problem and the list in memory carries on.
 */
#include "platform/services/DesktopNotificationService.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/services/NotificationEvents.h"

namespace klonkeroo {

namespace {

using nlohmann::json;

constexpr const char* FileName = "notifications.json";

double SystemUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

json ToJson(const ScheduledNotification& scheduled) {
  const Notification& n = scheduled.Notice;
  return {{"title", n.Title},
          {"text", n.Text},
          {"smallIcon", n.SmallIcon},
          {"largeIcon", n.LargeIcon},
          {"data", n.Data},
          {"delaySeconds", n.DelaySeconds},
          {"dueTime", scheduled.DueTime}};
}

// Throws json exceptions on any missing field or wrong type; the caller rejects the whole file.
ScheduledNotification FromJson(const json& entry) {
  ScheduledNotification scheduled;
  Notification& n = scheduled.Notice;
  n.Title = entry.at("title").get<std::string>();
  n.Text = entry.at("text").get<std::string>();
  n.SmallIcon = entry.at("smallIcon").get<std::string>();
  n.LargeIcon = entry.at("largeIcon").get<std::string>();
  n.Data = entry.at("data").get<std::string>();
  n.DelaySeconds = entry.at("delaySeconds").get<double>();
  scheduled.DueTime = entry.at("dueTime").get<double>();
  return scheduled;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(EventLog& events,
                                                       std::filesystem::path dataDirectory,
                                                       Clock clock)
    : _events(events), _clock(clock ? std::move(clock) : Clock(SystemUnixSeconds)) {
  // With no directory _path stays empty, which Load and Save both take as a sign to leave the disk
  // alone.
  if (!dataDirectory.empty()) _path = dataDirectory / FileName;
  Load();
}

void DesktopNotificationService::Initialize() {
  const double now = _clock();
  // An entry due exactly now counts as already shown. The clear below drops past entries as well,
  // though they are not in the count.
  const auto count =
      std::count_if(_pending.begin(), _pending.end(),
                    [now](const ScheduledNotification& s) { return s.DueTime > now; });
  RecordNotificationsCancelled(_events, static_cast<std::size_t>(count));
  _pending.clear();
  Save();
}

void DesktopNotificationService::Schedule(const Notification& notification) {
  RecordNotificationScheduled(_events, notification);
  // A negative delay is due at once: at clock time 1000, a delay of 60 gives 1060 and a delay of
  // -5 gives 1000. The notification itself keeps the delay it was given.
  _pending.push_back({notification, _clock() + std::max(0.0, notification.DelaySeconds)});
  // Saved at once: the game may be killed rather than quit.
  Save();
}

void DesktopNotificationService::Load() {
  if (_path.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(_path, error)) return;  // first launch

  std::ifstream file(_path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A failed open sets the fail bit without end-of-file, so it ends here instead of being reported
  // as corrupt JSON.
  if (!file.good() && !file.eof()) {
    _problem = "cannot read " + _path.string() + "; treated as empty";
    return;
  }
  try {
    const json document = json::parse(text);
    if (!document.is_object() || !document.contains("pending") || !document["pending"].is_array()) {
      throw std::runtime_error("expected an object with a \"pending\" list");
    }
    // Filled on the side, so an exception from a bad entry leaves _pending empty rather than half
    // loaded.
    std::vector<ScheduledNotification> pending;
    for (const json& entry : document["pending"]) pending.push_back(FromJson(entry));
    _pending = std::move(pending);
  } catch (const std::exception& e) {
    _problem = _path.string() + " is corrupt (" + e.what() + "); treated as empty";
  }
}

void DesktopNotificationService::Save() {
  if (_path.empty()) return;
  json pending = json::array();
  for (const auto& scheduled : _pending) pending.push_back(ToJson(scheduled));
  const json document = {{"pending", std::move(pending)}};

  std::error_code error;
  // An error here is not examined, because a missing directory makes the write below fail and that
  // sets _problem.
  std::filesystem::create_directories(_path.parent_path(), error);
  // Written aside and renamed over the old file so that a crash mid-write never leaves half a
  // list behind.
  auto temporary = _path;
  temporary += ".tmp";
  {
    // The inner scope closes the file before the rename.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    // The replace handler swaps invalid UTF-8 for a substitute character; the default would throw
    // out of Save.
    file << document.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    file.flush();
    if (!file) {
      _problem = "cannot write " + temporary.string();
      // Returning before the rename keeps the previous list on disk intact.
      return;
    }
  }
  std::filesystem::rename(temporary, _path, error);
  if (error) _problem = "cannot replace " + _path.string() + ": " + error.message();
}

}  // namespace klonkeroo
