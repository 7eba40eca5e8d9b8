/*
 * Hands out the installed services by reference, so callers need no null test; a missing one ends
 * the process with a message on stderr.
 */
#include "platform/engine/Services.h"

#include <cstdio>
#include <cstdlib>

namespace klonkeroo {
namespace {

template <class T>
T& Require(T* service, const char* name) {
  if (service == nullptr) {
    std::fprintf(stderr, "klonkeroo: the %s service was asked for before any was installed\n",
                 name);
    std::abort();
  }
  return *service;
}

}  // namespace

// The set is read on each request: a newly installed one counts from the next call, while
// references fetched earlier still point to the old service.
AdsService& Services::Ads() {
  return Require(_set.Ads, "ads");
}
NotificationService& Services::Notifications() {
  return Require(_set.Notifications, "notification");
}
AnalyticsService& Services::Analytics() {
  return Require(_set.Analytics, "analytics");
}
HapticsService& Services::Haptics() {
  return Require(_set.Haptics, "haptics");
}
ReviewService& Services::Review() {
  return Require(_set.Review, "review");
}
WebClient& Services::Web() {
  return Require(_set.Web, "web");
}
WordTable& Services::Words() {
  return Require(_set.Words, "word table");
}

}  // namespace klonkeroo
