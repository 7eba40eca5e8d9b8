#pragma once
// Where game code finds the platform services: ads and tracking, notifications, analytics,
// haptics, in-app review, the web client and the word table. The session installs one complete
// set (desktop implementations in a window, scripted ones in headless runs, doubles in tests).

namespace klonkeroo {

class AdsService;
class AnalyticsService;
class HapticsService;
class NotificationService;
class ReviewService;
class WebClient;
class WordTable;

struct ServiceSet {
  AdsService* Ads = nullptr;
  NotificationService* Notifications = nullptr;
  AnalyticsService* Analytics = nullptr;
  HapticsService* Haptics = nullptr;
  ReviewService* Review = nullptr;
  WebClient* Web = nullptr;
  WordTable* Words = nullptr;
};

class Services {
 public:
  // Not owned; install an empty set before destroying the services.
  static void Use(const ServiceSet& set) { _set = set; }
  static const ServiceSet& Current() { return _set; }

  // Asking for a service that was never installed is a programming error: it aborts with a
  // message naming the service.
  static AdsService& Ads();
  static NotificationService& Notifications();
  static AnalyticsService& Analytics();
  static HapticsService& Haptics();
  static ReviewService& Review();
  static WebClient& Web();
  static WordTable& Words();

 private:
  static inline ServiceSet _set;
};

}  // namespace klonkeroo
