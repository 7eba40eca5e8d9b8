#include "platform/services/InterstitialSpacing.h"

#include <utility>

namespace klonkeroo {

namespace {

// The frame loop sums its times in double; an interval that ends on a frame boundary must not
// slip a frame through rounding.
constexpr double kSlack = 1e-7;

}  // namespace

InterstitialSpacing::InterstitialSpacing(double minimumInterval, Clock clock)
    : _minimumInterval(minimumInterval), _clock(std::move(clock)) {}

bool InterstitialSpacing::Admit(bool ignoreInterval) {
  if (!_clock) return true;
  const double now = _clock();
  if (!ignoreInterval && _lastShown && now - *_lastShown + kSlack < _minimumInterval) return false;
  _lastShown = now;
  return true;
}

}  // namespace klonkeroo
