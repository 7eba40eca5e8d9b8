#pragma once

namespace klonkeroo {

// Starts the analytics provider; the game only needs it running, the events it sends are the
// tracking calls of AdsService.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Initialize() = 0;
};

}  // namespace klonkeroo
