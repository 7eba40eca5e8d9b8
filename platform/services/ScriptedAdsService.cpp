/*
 * Answers advert requests from a fixed policy and writes each outcome to the event log. A rewarded
 * video with an answer is queued in the deferred calls, and Poll later runs it, while
 * interstitials are recorded at once if the spacing admits them. Level tracking goes straight to
 * the tracking log.
 */
#include "platform/services/ScriptedAdsService.h"

namespace klonkeroo {

ScriptedAdsService::ScriptedAdsService(EventLog& events, Policy policy,
                                       const std::filesystem::path& dataDirectory)
    : _events(events), _policy(policy), _tracking(events, dataDirectory) {}

void ScriptedAdsService::ShowRewardedVideo(const std::string& placement,
                                           std::function<void(bool)> onResult) {
  // The callback is dropped here, so the caller never hears back.
  if (_policy == Policy::None) {
    // Nothing will ever be delivered, so the request is the only moment there is to record.
    _events.Record("rewarded", {{"placement", placement}, {"result", std::string("none")}});
    return;
  }
  // Settled at the request, so a SetPolicy before the next Poll doesn't change this video.
  const bool watched = _policy == Policy::Success;
  _deferred.Defer([this, placement, watched, onResult = std::move(onResult)] {
    _events.Record("rewarded", {{"placement", placement},
                                {"result", std::string(watched ? "success" : "fail")}});
    // Recorded first, so the log shows the result ahead of whatever the callback sets off.
    if (onResult) onResult(watched);
  });
}

void ScriptedAdsService::ShowInterstitial(const std::string& placement, bool ignoreInterval) {
  if (!_spacing.Admit(ignoreInterval)) return;
  _events.Record("interstitial", {{"placement", placement}, {"ignoreInterval", ignoreInterval}});
}

void ScriptedAdsService::TrackLevelStart(std::int32_t level, const std::string& a,
                                         const std::string& b) {
  _tracking.Record("start", level, a, b);
}

void ScriptedAdsService::TrackLevelComplete(std::int32_t level, const std::string& a,
                                            const std::string& b) {
  _tracking.Record("complete", level, a, b);
}

void ScriptedAdsService::TrackLevelFail(std::int32_t level, const std::string& a,
                                        const std::string& b) {
  _tracking.Record("fail", level, a, b);
}

}  // namespace klonkeroo
