// The windowed build's ads: a presenter shows the video, or, before a window exists, a short
// wait stands in for it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/DesktopAdsService.h"
#include "platform/services/InterstitialSpacing.h"
#include "tests/services/EventText.h"
#include "tests/support/CaseName.h"

namespace klonkeroo {
namespace {

using test::EventTexts;
using Strings = std::vector<std::string>;
using Outcome = AdPresenter::Outcome;

// Stands in for the screen. It keeps each report callback, so a test chooses when the video ends,
// how often it reports, and whether the service still exists by then.
class RecordingPresenter final : public AdPresenter {
 public:
  struct Presentation {
    std::string Placement;
    AdPresenter::Kind VideoKind;
    AdPresenter::Report Report;
  };

  void Present(const std::string& placement, Kind kind, Report report) override {
    // Has to come before the push, which moves the callback away and would leave nothing to call.
    if (ReportAtOnce) report(*ReportAtOnce);
    Shown.push_back({placement, kind, std::move(report)});
  }

  // Empty means Present only records, and the test reports later through Shown.
  std::optional<Outcome> ReportAtOnce;
  std::vector<Presentation> Shown;
};

TEST(DesktopAds, WithoutPresenterVideoCountsAsWatchedAfterTheWait) {
  EventLog events;
  // The last argument is the wait in polls: with 3, the first two polls deliver nothing, the third
  // delivers true, and the fourth shows the answer is not repeated.
  DesktopAdsService ads(events, {}, 3);
  std::vector<bool> results;
  ads.ShowRewardedVideo("shop", [&](bool watched) { results.push_back(watched); });

  ads.Poll();
  ads.Poll();
  EXPECT_TRUE(results.empty());
  ads.Poll();
  EXPECT_EQ(results, std::vector<bool>{true});
  ads.Poll();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(EventTexts(events.OfType("rewarded")),
            Strings{R"(rewarded{placement="shop", result="success"})"});
}

struct ReportCase {
  const char* Name;
  std::vector<Outcome> Reports;  // what the presenter reports, in order
  bool Watched;
  const char* Event;
};

class DesktopAdsReports : public testing::TestWithParam<ReportCase> {};

TEST_P(DesktopAdsReports, FirstReportDecidesAndPaysOnce) {
  EventLog events;
  RecordingPresenter presenter;
  // A wait of 1 would end on the first poll if it applied here, so the three silent polls below
  // prove that a presenter switches it off.
  DesktopAdsService ads(events, {}, 1);
  // The service gets a plain pointer, so the presenter is declared first and outlives it.
  ads.SetPresenter(&presenter);
  std::vector<bool> results;
  ads.ShowRewardedVideo("revive", [&](bool watched) { results.push_back(watched); });
  ASSERT_EQ(presenter.Shown.size(), 1u);
  EXPECT_EQ(presenter.Shown[0].Placement, "revive");
  EXPECT_EQ(presenter.Shown[0].VideoKind, AdPresenter::Kind::Rewarded);

  // No wait stands in for a video that is on screen.
  for (int frame = 0; frame < 3; ++frame) ads.Poll();
  EXPECT_TRUE(results.empty());

  // Within one frame and again after the result went out: only the very first report counts.
  for (int round = 0; round < 2; ++round) {
    for (const Outcome outcome : GetParam().Reports) presenter.Shown[0].Report(outcome);
    ads.Poll();
  }
  EXPECT_EQ(results, std::vector<bool>{GetParam().Watched});
  EXPECT_EQ(
      EventTexts(events.OfType("rewarded")),
      Strings{std::string(R"(rewarded{placement="revive", result=")") + GetParam().Event + "\"}"});
}

// The two mixed orders rule out other policies: FinishedThenSkipped fails if the last report wins,
// SkippedThenFinished if any finished report is enough.
INSTANTIATE_TEST_SUITE_P(
    Reports, DesktopAdsReports,
    testing::Values(
        ReportCase{"Finished", {Outcome::Finished}, true, "success"},
        ReportCase{"Skipped", {Outcome::Skipped}, false, "fail"},
        ReportCase{"FinishedTwice", {Outcome::Finished, Outcome::Finished}, true, "success"},
        ReportCase{"FinishedThenSkipped", {Outcome::Finished, Outcome::Skipped}, true, "success"},
        ReportCase{"SkippedThenFinished", {Outcome::Skipped, Outcome::Finished}, false, "fail"}),
    test::CaseName());

TEST(DesktopAds, ReportInsidePresentIsStillDeliveredOnPoll) {
  EventLog events;
  RecordingPresenter presenter;
  // The presenter now reports while ShowRewardedVideo is still running. The result has to wait for
  // Poll, so the game's callback never runs inside its own request.
  presenter.ReportAtOnce = Outcome::Finished;
  DesktopAdsService ads(events, {});
  ads.SetPresenter(&presenter);
  std::vector<bool> results;
  ads.ShowRewardedVideo("shop", [&](bool watched) { results.push_back(watched); });
  EXPECT_TRUE(results.empty());
  ads.Poll();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST(DesktopAds, ReportAfterServiceIsGoneChangesNothing) {
  EventLog events;
  RecordingPresenter presenter;
  bool called = false;
  {
    // The inner scope destroys the service while the presenter still holds its report callback, as
    // when a video outlasts the service. Calling it afterwards must neither reach the destroyed
    // object nor run the game's callback.
    DesktopAdsService ads(events, {});
    ads.SetPresenter(&presenter);
    ads.ShowRewardedVideo("shop", [&](bool) { called = true; });
  }
  // The report below indexes this entry, so the test stops if nothing was presented.
  ASSERT_EQ(presenter.Shown.size(), 1u);
  presenter.Shown[0].Report(Outcome::Finished);
  EXPECT_FALSE(called);
  EXPECT_TRUE(events.OfType("rewarded").empty());
}

TEST(DesktopAds, AnInterstitialHeldBackByItsSpacingNeverReachesTheScreen) {
  EventLog events;
  RecordingPresenter presenter;
  double now = 0.0;
  DesktopAdsService ads(events, {});
  ads.SetPresenter(&presenter);
  ads.SetInterstitialSpacing(InterstitialSpacing(60.0, [&now] { return now; }));
  // The ask at 30 falls inside the 60 seconds after the first and is dropped before Present; the
  // one at 60 is exactly on the bound and goes through.
  for (const double at : {0.0, 30.0, 60.0}) {
    now = at;
    ads.ShowInterstitial("at " + std::to_string(at), false);
  }
  ASSERT_EQ(presenter.Shown.size(), 2u);
  // Built with the same to_string call as the placement, so its fixed six decimals match on both
  // sides.
  EXPECT_EQ(presenter.Shown[0].Placement, "at " + std::to_string(0.0));
  EXPECT_EQ(presenter.Shown[1].Placement, "at " + std::to_string(60.0));
}

TEST(DesktopAds, InterstitialIsPresentedWithItsKind) {
  EventLog events;
  RecordingPresenter presenter;
  DesktopAdsService ads(events, {});
  ads.SetPresenter(&presenter);
  ads.ShowInterstitial("levelEnd", false);
  ASSERT_EQ(presenter.Shown.size(), 1u);
  EXPECT_EQ(presenter.Shown[0].Placement, "levelEnd");
  EXPECT_EQ(presenter.Shown[0].VideoKind, AdPresenter::Kind::Interstitial);
  // An interstitial has no callback waiting, so its report and the poll after it must not produce
  // a rewarded event.
  presenter.Shown[0].Report(Outcome::Skipped);
  ads.Poll();
  EXPECT_TRUE(events.OfType("rewarded").empty());
}

}  // namespace
}  // namespace klonkeroo
