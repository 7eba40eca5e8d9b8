#pragma once
// How far apart interstitials come: at most one in every minimum interval of play, as ad
// networks pace them, unless the game asks to ignore the interval. The first one of a run is
// never held back, and one held back is neither shown nor reported: for the game it simply
// did not come. Play time is read from the clock the session hands over (the frame loop's
// unscaled time), so a headless run paces by its own simulated seconds and a test plays
// through a minute in no time.

#include <functional>
#include <optional>

namespace klonkeroo {

class InterstitialSpacing {
 public:
  static constexpr double DefaultMinimumInterval = 60.0;
  using Clock = std::function<double()>;

  // Without a clock every interstitial is shown: an ads service on its own, before a session
  // paces it.
  InterstitialSpacing() = default;
  InterstitialSpacing(double minimumInterval, Clock clock);

  // Whether an interstitial asked for now goes on screen; one that does starts the interval
  // again.
  bool Admit(bool ignoreInterval);

 private:
  double _minimumInterval = 0.0;
  Clock _clock;
  std::optional<double> _lastShown;
};

}  // namespace klonkeroo
