#pragma once
// The ads service of the windowed build. With a presenter, the player sees a skippable video and
// earns the reward by watching it to the end; without one (no window yet), every rewarded video
// counts as watched after a short wait so the game's reward paths stay playable.

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/events/EventLog.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/AdsService.h"
#include "platform/services/InterstitialSpacing.h"
#include "platform/services/TrackingLog.h"

namespace klonkeroo {

class DesktopAdsService final : public AdsService {
 public:
  static constexpr int DefaultFallbackPolls = 30;

  // `fallbackPolls`: how many Poll calls a rewarded video takes when there is no presenter.
  DesktopAdsService(EventLog& events, const std::filesystem::path& dataDirectory,
                    int fallbackPolls = DefaultFallbackPolls);

  // Not owned; must outlive its use here or be replaced by nullptr first. Videos already on
  // screen keep their presenter.
  void SetPresenter(AdPresenter* presenter) { _presenter = presenter; }
  // Interstitials held back by the spacing are not presented.
  void SetInterstitialSpacing(InterstitialSpacing spacing) { _spacing = std::move(spacing); }

  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) override;
  void ShowInterstitial(const std::string& placement, bool ignoreInterval) override;
  void TrackLevelStart(std::int32_t level, const std::string& a, const std::string& b) override;
  void TrackLevelComplete(std::int32_t level, const std::string& a, const std::string& b) override;
  void TrackLevelFail(std::int32_t level, const std::string& a, const std::string& b) override;
  void Poll() override;

  const TrackingLog& Tracking() const { return _tracking; }

 private:
  struct Video {
    std::string Placement;
    std::function<void(bool)> OnResult;
    // Shared with the presenter's report so that a late or repeated report stays harmless.
    std::shared_ptr<std::optional<AdPresenter::Outcome>> Outcome;
    int PollsLeft = 0;  // counts down only when no presenter shows the video
  };

  EventLog& _events;
  TrackingLog _tracking;
  int _fallbackPolls;
  AdPresenter* _presenter = nullptr;
  InterstitialSpacing _spacing;
  std::vector<Video> _videos;
};

}  // namespace klonkeroo
