// Haptics, analytics and review prompts: nothing physical on the desktop, but the game's calls
// must be recorded and its review flow must run to the end.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopReviewService.h"
#include "tests/services/EventText.h"
#include "tests/support/CaseName.h"

namespace klonkeroo {
namespace {

using test::EventTexts;
using Strings = std::vector<std::string>;

struct HapticCase {
  const char* Name;
  // Holds a pointer to a member function; std::function calls it on the service passed in, so the
  // test body needs no switch over kinds.
  std::function<void(HapticsService&)> Call;
  const char* Event;
};

class Haptics : public testing::TestWithParam<HapticCase> {};

TEST_P(Haptics, RecordsKind) {
  EventLog events;
  DesktopHapticsService haptics(events);
  GetParam().Call(haptics);
  // Compares the whole log, so one call must leave exactly one event.
  EXPECT_EQ(EventTexts(events.Events()), Strings{GetParam().Event});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Haptics,
    testing::Values(HapticCase{"Light", &HapticsService::Light, R"(haptic{kind="light"})"},
                    HapticCase{"Success", &HapticsService::Success, R"(haptic{kind="success"})"},
                    HapticCase{"Failure", &HapticsService::Failure, R"(haptic{kind="failure"})"}),
    test::CaseName());

TEST(Analytics, RecordsInitialization) {
  EventLog events;
  DesktopAnalyticsService analytics(events);
  analytics.Initialize();
  EXPECT_EQ(EventTexts(events.Events()), Strings{"analytics{initialized=true}"});
}

TEST(Review, RequestThenLaunchAnswerOnPollOnce) {
  EventLog events;
  DesktopReviewService review(events);
  // Both callbacks write to one list, so the order of the answers is checked along with their
  // number.
  std::vector<std::string> answers;

  review.RequestReview([&](bool ok) {
    answers.push_back(ok ? "ok" : "refused");
    // Launching from inside the request's callback is how the flow chains. The launch is answered
    // on the next poll, not the current one: the first poll gives "ok", the second "done", and the
    // third adds nothing.
    review.LaunchReview([&] { answers.push_back("done"); });
  });
  EXPECT_TRUE(answers.empty());
  // The request is logged at the call, before any poll has answered it.
  EXPECT_EQ(EventTexts(events.Events()), Strings{"reviewRequested{}"});

  review.Poll();
  EXPECT_EQ(answers, (Strings{"ok"}));
  review.Poll();
  review.Poll();
  EXPECT_EQ(answers, (Strings{"ok", "done"}));
  EXPECT_EQ(EventTexts(events.Events()), (Strings{"reviewRequested{}", "reviewLaunched{}"}));
}

}  // namespace
}  // namespace klonkeroo
