// Notifications outlive the launch that scheduled them: the next launch must find and cancel
// them, and a damaged notifications.json must not stop the game.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/DesktopNotificationService.h"
#include "platform/services/MemoryNotificationService.h"
#include "tests/services/EventText.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using test::EventTexts;
using test::TempDirectory;
using Strings = std::vector<std::string>;

// The delay is relative; the service adds its own clock, so Reminder(60.0) scheduled at 1000 is
// due at 1060.
Notification Reminder(double delaySeconds) {
  return Notification{"Come back", "Your chest is ready", "icon_small", "icon_large",
                      "chest",     delaySeconds};
}

// Plays several launches of the game inside one test. The event log is shared by them too, so the
// cancel events of earlier launches stay in front of those of later ones.
class DesktopNotifications : public testing::Test {
 protected:
  // Each launch gets its own service and the same data directory, as a restarted game would.
  DesktopNotificationService Launch(double unixNow) {
    return DesktopNotificationService(_events, _data.Path(), [unixNow] { return unixNow; });
  }

  Strings CancelledEvents() const { return EventTexts(_events.OfType("notificationsCancelled")); }

  EventLog _events;
  TempDirectory _data;
};

TEST_F(DesktopNotifications, NextLaunchCancelsWhatIsStillPending) {
  {
    // This scope destroys the first service before the second is built, so whatever the second
    // knows came from the file.
    auto first = Launch(1000.0);
    first.Initialize();
    first.Schedule(Reminder(60.0));  // due at 1060: still pending at the next launch
    first.Schedule(Reminder(10.0));  // due at 1010: already shown by then
  }
  auto second = Launch(1030.0);
  // The list is loaded on construction, before Initialize, and still holds the reminder whose time
  // has passed.
  ASSERT_EQ(second.Pending().size(), 2u);
  second.Initialize();
  EXPECT_TRUE(second.Pending().empty());

  auto third = Launch(1031.0);
  third.Initialize();
  // One event per launch: nothing was stored at first; at 1030 the reminder due at 1060 counts and
  // the one due at 1010 does not; the third launch finds the empty list the second one saved.
  EXPECT_EQ(CancelledEvents(),
            (Strings{"notificationsCancelled{count=0}", "notificationsCancelled{count=1}",
                     "notificationsCancelled{count=0}"}));
  EXPECT_TRUE(second.Problem().empty()) << second.Problem();
}

TEST_F(DesktopNotifications, PersistsEveryFieldWithAbsoluteDueTime) {
  // The temporary service is gone at the end of this statement, so Schedule itself must have saved
  // the list.
  Launch(500.0).Schedule(Reminder(3600.0));
  const auto later = Launch(900.0);
  ASSERT_EQ(later.Pending().size(), 1u);
  const auto& pending = later.Pending()[0];
  // 500 + 3600. Working the time out again from the later launch's clock would give 4500.
  EXPECT_EQ(pending.DueTime, 4100.0);
  EXPECT_EQ(pending.Notice.Title, "Come back");
  EXPECT_EQ(pending.Notice.Text, "Your chest is ready");
  EXPECT_EQ(pending.Notice.SmallIcon, "icon_small");
  EXPECT_EQ(pending.Notice.LargeIcon, "icon_large");
  EXPECT_EQ(pending.Notice.Data, "chest");
  EXPECT_EQ(pending.Notice.DelaySeconds, 3600.0);
}

// Content becomes the whole of notifications.json, byte for byte.
struct CorruptCase {
  const char* Name;
  const char* Content;
};

class CorruptNotificationsFile : public DesktopNotifications,
                                 public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptNotificationsFile, IsTreatedAsEmptyAndRepaired) {
  // The file must be there before Launch, because the constructor reads it: Pending and Problem
  // are checked ahead of Initialize.
  _data.Write("notifications.json", GetParam().Content);
  auto launch = Launch(1000.0);
  EXPECT_TRUE(launch.Pending().empty());
  EXPECT_NE(launch.Problem().find("notifications.json"), std::string::npos) << launch.Problem();
  launch.Initialize();
  EXPECT_EQ(CancelledEvents(), Strings{"notificationsCancelled{count=0}"});

  // Initialize wrote a sound empty list, so the next launch has nothing to complain about.
  const auto next = Launch(1001.0);
  EXPECT_TRUE(next.Problem().empty()) << next.Problem();
}

// The cases go from text that does not parse, through JSON of the wrong shape, to an entry that
// has its fields but a number for its title.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptNotificationsFile,
    testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "{\"pending\": [ {"},
                    CorruptCase{"NotAnObject", "[1, 2, 3]"},
                    CorruptCase{"PendingNotAList", R"({"pending": {"title": "x"}})"},
                    CorruptCase{"EntryMissingFields", R"({"pending": [{"title": "x"}]})"},
                    CorruptCase{"EntryWrongType",
                                R"({"pending": [{"title": 1, "text": "", "smallIcon": "",
                                    "largeIcon": "", "data": "", "delaySeconds": 1,
                                    "dueTime": 2}]})"}),
    test::CaseName());

TEST_F(DesktopNotifications, WithoutDataDirectoryKeepsListInMemory) {
  // The empty path means no data directory. With the clock fixed at 0 the reminder is due at 5, so
  // it is still pending and counted.
  DesktopNotificationService service(_events, {}, [] { return 0.0; });
  service.Schedule(Reminder(5.0));
  service.Initialize();
  EXPECT_EQ(CancelledEvents(), Strings{"notificationsCancelled{count=1}"});
  // The fixture's directory was never handed to this service, so it has to stay untouched.
  EXPECT_TRUE(std::filesystem::is_empty(_data.Path()));
}

TEST(NotificationServices, RecordTheSameEvents) {
  EventLog desktopEvents;
  EventLog memoryEvents;
  DesktopNotificationService desktop(desktopEvents, {}, [] { return 0.0; });
  MemoryNotificationService memory(memoryEvents);
  // Both services run the same calls through the interface, scheduling first so that Initialize
  // has one notification to cancel.
  for (NotificationService* service :
       {static_cast<NotificationService*>(&desktop), static_cast<NotificationService*>(&memory)}) {
    service->Schedule(Reminder(1.5));
    service->Initialize();
  }
  // The two raw strings join into one element, so two events are expected: the scheduling, then
  // the cancelling.
  const Strings expected{
      R"(notification{title="Come back", text="Your chest is ready", delaySeconds=1.5, )"
      R"(data="chest", smallIcon="icon_small", largeIcon="icon_large"})",
      "notificationsCancelled{count=1}"};
  EXPECT_EQ(EventTexts(desktopEvents.Events()), expected);
  EXPECT_EQ(EventTexts(memoryEvents.Events()), expected);
  EXPECT_TRUE(memory.Pending().empty());
}

}  // namespace
}  // namespace klonkeroo
