#pragma once
// Asking the player to rate the game: first ask the store whether a review prompt may be shown,
// then launch it. Callbacks arrive from Poll, never inside the call.

#include <functional>

namespace klonkeroo {

class ReviewService {
 public:
  virtual ~ReviewService() = default;

  // `onResult(true)` means LaunchReview may follow.
  virtual void RequestReview(std::function<void(bool ok)> onResult) = 0;
  // `onDone` is called once the prompt is gone, whatever the player did with it.
  virtual void LaunchReview(std::function<void()> onDone) = 0;
  virtual void Poll() = 0;
};

}  // namespace klonkeroo
