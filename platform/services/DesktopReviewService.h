#pragma once

#include "platform/events/EventLog.h"
#include "platform/services/DeferredCalls.h"
#include "platform/services/ReviewService.h"

namespace klonkeroo {

// There is no store to rate in on the desktop: every request succeeds and the prompt closes at
// once, so the game's review flow runs through to its end.
class DesktopReviewService final : public ReviewService {
 public:
  explicit DesktopReviewService(EventLog& events) : _events(events) {}

  void RequestReview(std::function<void(bool ok)> onResult) override;
  void LaunchReview(std::function<void()> onDone) override;
  void Poll() override { _deferred.Run(); }

 private:
  EventLog& _events;
  DeferredCalls _deferred;
};

}  // namespace klonkeroo
