#pragma once
// The ads service of the headless runner and of tests: every rewarded video ends the way the
// policy says, on the next Poll, with nothing on screen.

#include <filesystem>
#include <utility>

#include "platform/events/EventLog.h"
#include "platform/services/AdsService.h"
#include "platform/services/DeferredCalls.h"
#include "platform/services/InterstitialSpacing.h"
#include "platform/services/TrackingLog.h"

namespace klonkeroo {

class ScriptedAdsService final : public AdsService {
 public:
  // Success: watched, reward due. Fail: not watched. None: no answer ever comes, as when the
  // provider hangs; the game must cope with that too.
  enum class Policy { Success, Fail, None };

  ScriptedAdsService(EventLog& events, Policy policy,
                     const std::filesystem::path& dataDirectory = {});

  // Applies to videos asked for from now on.
  void SetPolicy(Policy policy) { _policy = policy; }
  // Interstitials held back by the spacing are not recorded.
  void SetInterstitialSpacing(InterstitialSpacing spacing) { _spacing = std::move(spacing); }

  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) override;
  void ShowInterstitial(const std::string& placement, bool ignoreInterval) override;
  void TrackLevelStart(std::int32_t level, const std::string& a, const std::string& b) override;
  void TrackLevelComplete(std::int32_t level, const std::string& a, const std::string& b) override;
  void TrackLevelFail(std::int32_t level, const std::string& a, const std::string& b) override;
  void Poll() override { _deferred.Run(); }

  const TrackingLog& Tracking() const { return _tracking; }

 private:
  EventLog& _events;
  Policy _policy;
  TrackingLog _tracking;
  DeferredCalls _deferred;
  InterstitialSpacing _spacing;
};

}  // namespace klonkeroo
