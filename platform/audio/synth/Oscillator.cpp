#include "platform/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klonkeroo::synth {
namespace {

// Smooths a unit jump at phase 0 over one sample on either side.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, float hz, float phase)
    : _waveform(waveform), _phase(phase - std::floor(phase)), _step(0.0) {
  SetFrequency(hz);
}

void Oscillator::SetFrequency(float hz) {
  _step = std::clamp(static_cast<double>(hz) / kSampleRate, 0.0, 0.5);
}

float Oscillator::Next() {
  const double p = _phase;
  double v = 0.0;
  switch (_waveform) {
    case Waveform::Sine:
      v = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(p));
      break;
    case Waveform::Square: {
      v = p < 0.5 ? 1.0 : -1.0;
      double q = p + 0.5;
      q -= std::floor(q);
      v += PolyBlep(p, _step) - PolyBlep(q, _step);
      break;
    }
    case Waveform::Saw:
      v = 2.0 * p - 1.0 - PolyBlep(p, _step);
      break;
    case Waveform::Triangle:  // in step with the sine: 0 at phase 0, peak at a quarter
      v = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
      break;
  }
  _phase += _step;
  if (_phase >= 1.0) _phase -= 1.0;  // steps stay below one cycle up to the sample rate
  return static_cast<float>(v);
}

}  // namespace klonkeroo::synth
