#pragma once
// What the window layer implements so that DesktopAdsService can put a skippable "video" on
// screen. The ads service stays free of any drawing; the presenter knows nothing of rewards.

#include <functional>
#include <string>

namespace klonkeroo {

class AdPresenter {
 public:
  enum class Kind { Rewarded, Interstitial };
  enum class Outcome { Finished, Skipped };
  using Report = std::function<void(Outcome)>;

  virtual ~AdPresenter() = default;

  // Shows a video and calls `report` when the player has watched it to the end or skipped it.
  // `report` may be called from anywhere on the main thread, even inside Present; calls after
  // the first change nothing. It stays safe to call after the ads service is gone.
  virtual void Present(const std::string& placement, Kind kind, Report report) = 0;
};

}  // namespace klonkeroo
