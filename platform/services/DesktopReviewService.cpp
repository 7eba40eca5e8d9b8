/*
 * Logs each review call at once but queues its callback for the next Poll, which skips the
 * callback if the caller passed an empty function.
 */
#include "platform/services/DesktopReviewService.h"

namespace klonkeroo {

void DesktopReviewService::RequestReview(std::function<void(bool ok)> onResult) {
  _events.Record("reviewRequested");
  _deferred.Defer([onResult = std::move(onResult)] {
    if (onResult) onResult(true);
  });
}

void DesktopReviewService::LaunchReview(std::function<void()> onDone) {
  _events.Record("reviewLaunched");
  _deferred.Defer([onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

}  // namespace klonkeroo
