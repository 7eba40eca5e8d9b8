// What every ads service must do alike (interstitials and their spacing, tracking events,
// tracking.jsonl), and the scripted service's policies.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/services/DesktopAdsService.h"
#include "platform/services/InterstitialSpacing.h"
#include "platform/services/ScriptedAdsService.h"
#include "tests/services/EventText.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using test::EventTexts;
using test::TempDirectory;
using Strings = std::vector<std::string>;

// ---- Shared by both ads services ----

struct AdsMaker {
  const char* Name;
  // Returning the base pointer lets one test body drive either service; each lambda sets up the
  // concrete type before handing it over.
  std::function<std::unique_ptr<AdsService>(EventLog&, const std::filesystem::path&,
                                            InterstitialSpacing)>
      Make;
};

// Every TEST_P here runs once per AdsMaker. GoogleTest builds a fresh fixture for each run, so no
// events or tracking lines carry over from one test to the next.
class AnyAdsService : public testing::TestWithParam<AdsMaker> {
 protected:
  // Tests that look only at events pass an empty path, and those that read the tracking file pass
  // _data.Path(). The log goes in by reference, so the service has to be gone before the fixture
  // is; a local in the test body is.
  std::unique_ptr<AdsService> Make(const std::filesystem::path& dataDirectory,
                                   InterstitialSpacing spacing = {}) {
    return GetParam().Make(_events, dataDirectory, std::move(spacing));
  }

  // Reads the file from the start while the service may still be alive, so a line counts only if
  // it has reached the file by the time the tracking call returned. A missing file gives an empty
  // list, which the size checks in the tests then catch.
  std::vector<nlohmann::json> TrackingLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream file(_data.Path() / "tracking.jsonl");
    for (std::string line; std::getline(file, line);) {
      lines.push_back(nlohmann::json::parse(line));  // throws, failing the test, if malformed
    }
    return lines;
  }

  // Seconds since the clock's epoch with their fraction, to compare with the "timestamp" field.
  static double Now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }

  EventLog _events;
  TempDirectory _data;
};

TEST_P(AnyAdsService, RecordsInterstitials) {
  auto ads = Make({});
  ads->ShowInterstitial("levelEnd", false);
  // Passing true keeps the default spacing from holding this one back right after the first.
  ads->ShowInterstitial("menu", true);
  EXPECT_EQ(EventTexts(_events.OfType("interstitial")),
            (Strings{R"(interstitial{placement="levelEnd", ignoreInterval=false})",
                     R"(interstitial{placement="menu", ignoreInterval=true})"}));
}

TEST_P(AnyAdsService, ShowsInterstitialsAMinimumIntervalOfPlayApart) {
  double now = 0.0;
  // The clock reads the local variable by reference, so the loop moves time by assigning to it and
  // never sleeps. It is declared before the service because it has to outlive it.
  auto ads = Make({}, InterstitialSpacing(60.0, [&now] { return now; }));
  struct Ask {
    double At;
    bool IgnoreInterval;
    bool Shown;
  };
  // The bound is inclusive: 59.9 is held back, 60.0 is shown. The show at 90 restarts the count,
  // so 140 is only 50 seconds later and is held back, though it is 80 after the show at 60. At 150
  // the full 60 have passed.
  const std::vector<Ask> asks = {
      {0.0, false, true},  // the first of the run
      {20.0, false, false},
      {59.9, false, false},
      {60.0, false, true},  // a minute after the last one shown
      {61.0, false, false},
      {90.0, true, true},  // the game asks to ignore the interval, and the minute starts again
      {140.0, false, false},
      {150.0, false, true},
  };
  Strings expected;
  for (const Ask& ask : asks) {
    now = ask.At;
    // The time goes into the placement, so a mismatch names the ask that was wrongly shown or held
    // back.
    const std::string placement = "at " + std::to_string(ask.At);
    ads->ShowInterstitial(placement, ask.IgnoreInterval);
    if (ask.Shown) {
      expected.push_back("interstitial{placement=\"" + placement +
                         "\", ignoreInterval=" + (ask.IgnoreInterval ? "true" : "false") + "}");
    }
  }
  EXPECT_EQ(EventTexts(_events.OfType("interstitial")), expected)
      << "held back ones are not reported";
}

TEST_P(AnyAdsService, RecordsEachTrackingCallAsAnEvent) {
  auto ads = Make({});
  ads->TrackLevelStart(3, "world1", "easy");
  ads->TrackLevelComplete(3, "world1", "easy");
  ads->TrackLevelFail(4, "", "hard");
  // Compares the whole log, so an extra event of another type would fail as well. The empty string
  // must still appear as a="" and not be dropped.
  EXPECT_EQ(EventTexts(_events.Events()),
            (Strings{R"(track{kind="start", level=3, a="world1", b="easy"})",
                     R"(track{kind="complete", level=3, a="world1", b="easy"})",
                     R"(track{kind="fail", level=4, a="", b="hard"})"}));
}

TEST_P(AnyAdsService, WritesOneJsonLinePerTrackingCall) {
  const double before = Now();
  auto ads = Make(_data.Path());
  // A line break, quotes and a stray byte must neither split a line nor lose it.
  ads->TrackLevelStart(1, "two\nlines", "say \"hi\"");
  // A lone 0xFF byte is not valid UTF-8, and the JSON library's default dump throws on it, so the
  // writer has to replace such bytes for this line to exist at all.
  ads->TrackLevelFail(-2, "bad\xff", "");
  const double after = Now();

  const auto lines = TrackingLines();
  // Stops here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "start");
  EXPECT_EQ(lines[0]["level"], 1);
  EXPECT_EQ(lines[0]["a"], "two\nlines");
  EXPECT_EQ(lines[0]["b"], "say \"hi\"");
  EXPECT_EQ(lines[1]["kind"], "fail");
  EXPECT_EQ(lines[1]["level"], -2);
  EXPECT_EQ(lines[1]["a"], "bad\xEF\xBF\xBD");  // the stray byte became U+FFFD
  for (const auto& line : lines) {
    ASSERT_TRUE(line["timestamp"].is_number());
    // The second of slack allows for coarser timestamps: with before at 100.7, one cut down to 100
    // still passes, as the limit is 99.7.
    EXPECT_GE(line["timestamp"].get<double>(), before - 1.0);
    EXPECT_LE(line["timestamp"].get<double>(), after + 1.0);
  }
}

TEST_P(AnyAdsService, AppendsToTrackingFileOfEarlierLaunch) {
  // The temporary service is destroyed at the end of this statement, so the first launch is over
  // before the second one opens the same directory.
  Make(_data.Path())->TrackLevelStart(1, "a", "b");
  auto secondLaunch = Make(_data.Path());
  secondLaunch->TrackLevelComplete(1, "a", "b");

  const auto lines = TrackingLines();
  // Had the second service truncated the file, only the "complete" line would be left.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "start");
  EXPECT_EQ(lines[1]["kind"], "complete");
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AnyAdsService,
    testing::Values(AdsMaker{"Scripted",
                             [](EventLog& events, const std::filesystem::path& data,
                                InterstitialSpacing spacing) {
                               // The policy has no effect on these tests, as none of them asks for
                               // a rewarded video.
                               auto ads = std::make_unique<ScriptedAdsService>(
                                   events, ScriptedAdsService::Policy::Success, data);
                               ads->SetInterstitialSpacing(std::move(spacing));
                               return ads;
                             }},
                    AdsMaker{"Desktop",
                             [](EventLog& events, const std::filesystem::path& data,
                                InterstitialSpacing spacing) {
                               // No presenter is set, so the shared tests judge this service by
                               // its events and its file alone.
                               auto ads = std::make_unique<DesktopAdsService>(events, data);
                               ads->SetInterstitialSpacing(std::move(spacing));
                               return ads;
                             }}),
    test::CaseName());

// ---- Scripted policies ----

struct PolicyCase {
  const char* Name;
  ScriptedAdsService::Policy Policy;
  std::vector<bool> Results;  // what the callback receives over several polls
  // The result word in the logged event. The None case has one too, although its callback never
  // runs.
  const char* Event;
};

class ScriptedRewardedVideo : public testing::TestWithParam<PolicyCase> {};

TEST_P(ScriptedRewardedVideo, AnswersOnlyOnPollAndAtMostOnce) {
  const auto& param = GetParam();
  EventLog events;
  ScriptedAdsService ads(events, param.Policy);
  // A list rather than a single flag, so that a second answer shows up as well as a missing one.
  std::vector<bool> results;

  ads.ShowRewardedVideo("doubleCoins", [&](bool watched) { results.push_back(watched); });
  EXPECT_TRUE(results.empty()) << "answered inside the call";
  // The first poll may deliver; the other two show that nothing is delivered again, or, for None,
  // that nothing ever comes.
  for (int frame = 0; frame < 3; ++frame) ads.Poll();

  EXPECT_EQ(results, param.Results);
  EXPECT_EQ(
      EventTexts(events.OfType("rewarded")),
      Strings{std::string(R"(rewarded{placement="doubleCoins", result=")") + param.Event + "\"}"});
}

INSTANTIATE_TEST_SUITE_P(
    Policies, ScriptedRewardedVideo,
    testing::Values(PolicyCase{"Success", ScriptedAdsService::Policy::Success, {true}, "success"},
                    PolicyCase{"Fail", ScriptedAdsService::Policy::Fail, {false}, "fail"},
                    PolicyCase{"None", ScriptedAdsService::Policy::None, {}, "none"}),
    test::CaseName());

TEST(ScriptedAds, RecordsResultWhenDeliveredAndNoneAtOnce) {
  EventLog events;
  ScriptedAdsService ads(events, ScriptedAdsService::Policy::Success);
  ads.ShowRewardedVideo("shop", [](bool) {});
  EXPECT_TRUE(events.OfType("rewarded").empty());
  // Moves the log's clock between the ask and the poll, so frame 7 on the event proves it was
  // recorded on delivery and not when the video was asked for.
  events.SetClock(7, 0.1);
  ads.Poll();
  ASSERT_EQ(events.OfType("rewarded").size(), 1u);
  EXPECT_EQ(events.OfType("rewarded")[0].Frame, 7);

  ads.SetPolicy(ScriptedAdsService::Policy::None);
  ads.ShowRewardedVideo("revive", [](bool) {});
  // No poll came in between: with nothing to deliver later, None is recorded inside the call,
  // taking the count from 1 to 2.
  EXPECT_EQ(events.OfType("rewarded").size(), 2u);
}

TEST(ScriptedAds, VideoAskedForInsideCallbackIsAnsweredOnTheNextPoll) {
  EventLog events;
  ScriptedAdsService ads(events, ScriptedAdsService::Policy::Fail);
  int answers = 0;
  // The callback adds a new request while Poll is still delivering. A service that kept draining
  // its queue in the same poll would reach 2 answers at once and fail the first check.
  ads.ShowRewardedVideo("first", [&](bool) {
    ++answers;
    ads.ShowRewardedVideo("second", [&](bool) { ++answers; });
  });
  ads.Poll();
  EXPECT_EQ(answers, 1);
  ads.Poll();
  EXPECT_EQ(answers, 2);
}

TEST(ScriptedAds, PolicyIsTheOneInForceWhenTheVideoWasAskedFor) {
  EventLog events;
  ScriptedAdsService ads(events, ScriptedAdsService::Policy::Success);
  // Starts empty, so an answer that never came is told apart from false.
  std::optional<bool> result;
  ads.ShowRewardedVideo("shop", [&](bool watched) { result = watched; });
  ads.SetPolicy(ScriptedAdsService::Policy::Fail);
  ads.Poll();
  EXPECT_EQ(result, true);
}

}  // namespace
}  // namespace klonkeroo
