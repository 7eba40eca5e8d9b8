// The HUD's two services: the connectivity guard, which blocks play with a window while the
// device is offline, and the in-app review request after a good rating.

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/services/ReviewService.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebRequest.h"
#include "screens/GameUI.h"

namespace klonkeroo {

namespace {

constexpr double kProbeTimeout = 5.0;
constexpr float kRetryAfter = 0.3f;

}  // namespace

void GameUI::RegularCheckInternetConnection() {
  StartRoutine(CheckInternetConnection());
}

Routine GameUI::CheckInternetConnection() {
  const std::shared_ptr<WebRequest> request =
      Services::Web().Get(_connectivityCheckAddress, kProbeTimeout);
  while (!request->IsDone()) co_await WaitForNextFrame{};
  const bool online = request->Error().empty();
  Debug::Log(online ? "Success" : "Error");
  if (GameObject* window = _internetLossWindow.Get()) window->SetActive(!online);
  // Offline, the check comes back until a request gets through; once one does, that's it.
  if (!online) Invoke("RegularCheckInternetConnection", kRetryAfter);
}

void GameUI::CallToShowInAppReview() {
  StartRoutine(RequestReviews());
}

Routine GameUI::RequestReviews() {
  // The answers come later from the service; they land in state shared with the callbacks, so a
  // scene that changed meanwhile (ending this routine) leaves nothing dangling.
  struct Answer {
    bool Done = false;
    bool Ok = false;
  };
  _reviewManager = true;
  const auto request = std::make_shared<Answer>();
  Services::Review().RequestReview([request](bool result) {
    request->Done = true;
    request->Ok = result;
  });
  while (!request->Done) co_await WaitForNextFrame{};
  if (!request->Ok) {
    _reviewManager = false;
    co_return;
  }
  _playReviewInfo = true;
  const auto launch = std::make_shared<Answer>();
  Services::Review().LaunchReview([launch] { launch->Done = true; });
  while (!launch->Done) co_await WaitForNextFrame{};
  _playReviewInfo = false;
  _reviewManager = false;
}

}  // namespace klonkeroo
