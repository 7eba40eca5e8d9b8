/*
 * Queues rewarded videos and reports their results from Poll, while interstitials and level
 * tracking are handled within the call itself. Each queued video shares an optional outcome with
 * the presenter's report callback; without a presenter, Poll fills it in after a countdown. Poll
 * then takes out the videos that have an outcome, records them and calls back.
 */
#include "platform/services/DesktopAdsService.h"

#include <algorithm>

namespace klonkeroo {

DesktopAdsService::DesktopAdsService(EventLog& events, const std::filesystem::path& dataDirectory,
                                     int fallbackPolls)
    : _events(events),
      _tracking(events, dataDirectory),
      _fallbackPolls(std::max(1, fallbackPolls)) {}

void DesktopAdsService::ShowRewardedVideo(const std::string& placement,
                                          std::function<void(bool)> onResult) {
  // The callback captures only this shared slot, not the service or the queue entry, which may
  // move or vanish before the report comes.
  auto outcome = std::make_shared<std::optional<AdPresenter::Outcome>>();
  const bool presented = _presenter != nullptr;
  // Stored before presenting: a presenter that reports inside Present must find the video.
  _videos.push_back(Video{placement, std::move(onResult), outcome, presented ? 0 : _fallbackPolls});
  if (!presented) return;
  _presenter->Present(placement, AdPresenter::Kind::Rewarded,
                      [outcome](AdPresenter::Outcome reported) {
                        // The first report wins: Skipped followed by Finished stays Skipped.
                        if (!outcome->has_value()) *outcome = reported;
                      });
}

void DesktopAdsService::ShowInterstitial(const std::string& placement, bool ignoreInterval) {
  // An interstitial that is held back leaves no event either.
  if (!_spacing.Admit(ignoreInterval)) return;
  _events.Record("interstitial", {{"placement", placement}, {"ignoreInterval", ignoreInterval}});
  // Nothing depends on how an interstitial ends, so its report is not listened to.
  if (_presenter) {
    _presenter->Present(placement, AdPresenter::Kind::Interstitial, [](AdPresenter::Outcome) {});
  }
}

void DesktopAdsService::TrackLevelStart(std::int32_t level, const std::string& a,
                                        const std::string& b) {
  _tracking.Record("start", level, a, b);
}

void DesktopAdsService::TrackLevelComplete(std::int32_t level, const std::string& a,
                                           const std::string& b) {
  _tracking.Record("complete", level, a, b);
}

void DesktopAdsService::TrackLevelFail(std::int32_t level, const std::string& a,
                                       const std::string& b) {
  _tracking.Record("fail", level, a, b);
}

void DesktopAdsService::Poll() {
  for (auto& video : _videos) {
    // Presented videos start at 0 and are passed over. With 30, the thirtieth Poll sets the
    // outcome and delivers it in the same call.
    if (video.PollsLeft > 0 && --video.PollsLeft == 0)
      *video.Outcome = AdPresenter::Outcome::Finished;
  }
  // Taken out of the list before any callback runs: a callback may ask for the next video.
  std::vector<Video> ended;
  // The stable partition moves ended videos to the front and keeps both groups in the order they
  // were asked for.
  const auto firstOpen = std::stable_partition(
      _videos.begin(), _videos.end(), [](const Video& v) { return v.Outcome->has_value(); });
  std::move(_videos.begin(), firstOpen, std::back_inserter(ended));
  _videos.erase(_videos.begin(), firstOpen);

  for (auto& video : ended) {
    const bool watched = **video.Outcome == AdPresenter::Outcome::Finished;
    _events.Record("rewarded", {{"placement", video.Placement},
                                {"result", std::string(watched ? "success" : "fail")}});
    if (video.OnResult) video.OnResult(watched);
  }
}

}  // namespace klonkeroo
