#pragma once
// Rewarded videos, interstitials and level tracking: what the game asks of an advertising and
// tracking provider. Results never arrive inside the call that asked; they are delivered by
// Poll, which the frame loop calls once per frame on the main thread.

#include <cstdint>
#include <functional>
#include <string>

namespace klonkeroo {

class AdsService {
 public:
  virtual ~AdsService() = default;

  // `onResult` is called at most once, from Poll; true means the video was watched and the
  // reward is due. It may never be called (no advert available, service shut down).
  virtual void ShowRewardedVideo(const std::string& placement,
                                 std::function<void(bool)> onResult) = 0;
  // `ignoreInterval` asks to show it even if one was shown too recently.
  virtual void ShowInterstitial(const std::string& placement, bool ignoreInterval) = 0;

  virtual void TrackLevelStart(std::int32_t level, const std::string& a, const std::string& b) = 0;
  virtual void TrackLevelComplete(std::int32_t level, const std::string& a,
                                  const std::string& b) = 0;
  virtual void TrackLevelFail(std::int32_t level, const std::string& a, const std::string& b) = 0;

  virtual void Poll() = 0;
};

}  // namespace klonkeroo
