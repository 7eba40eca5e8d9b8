// The synthesiser's building blocks, each against a model worked out independently.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FrequencyAnalysis.h"
#include "platform/audio/synth/BandPass.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Mixing.h"
#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/OnePoleHighPass.h"
#include "platform/audio/synth/OnePoleLowPass.h"
#include "platform/audio/synth/Tones.h"

namespace klonkeroo::test {
namespace {

using namespace klonkeroo::synth;

// The models below are worked out in double precision, so their own rounding stays far below the
// tolerances allowed for the float samples.
constexpr double kPi = std::numbers::pi;

struct ToneCase {
  Waveform Shape;
  float Hz;
};

class ToneFrequency : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneFrequency, CrossesZeroTwicePerCycleAndStaysInRange) {
  // One second gives as many samples as the rate has in a second. The frequencies used are whole
  // numbers of hertz, so only complete cycles are summed and a mean away from zero shows an offset
  // in the waveform.
  const Signal s = Tone(GetParam().Shape, GetParam().Hz, 1.0f);
  ASSERT_EQ(s.size(), 44100u);
  EXPECT_NEAR(ZeroCrossingFrequency(s, 0, s.size()), GetParam().Hz, GetParam().Hz * 0.005);
  double mean = 0.0;
  for (float x : s) mean += x;
  EXPECT_NEAR(mean / static_cast<double>(s.size()), 0.0, 0.01);
  EXPECT_LE(PeakOf(s), 1.0);
  EXPECT_GT(PeakOf(s), 0.95);
}

INSTANTIATE_TEST_SUITE_P(
    Waveforms, ToneFrequency,
    ::testing::Values(ToneCase{Waveform::Sine, 440.0f}, ToneCase{Waveform::Sine, 1000.0f},
                      ToneCase{Waveform::Sine, 3000.0f}, ToneCase{Waveform::Square, 220.0f},
                      ToneCase{Waveform::Saw, 330.0f}, ToneCase{Waveform::Triangle, 880.0f}));

TEST(Tone, SineStartsSilentAndFollowsTheSineFunction) {
  const Signal s = Tone(Waveform::Sine, 440.0f, 0.01f);
  for (std::size_t n = 0; n < s.size(); ++n) {
    // The expected phase comes from n directly, not from a running sum, so drift in the
    // generator's phase would show as a growing error. At n = 0 the sine is 0, which is the silent
    // start.
    EXPECT_NEAR(s[n], std::sin(2.0 * kPi * 440.0 * static_cast<double>(n) / kRate), 1e-4) << n;
  }
}

struct SweepCase {
  SweepCurve Curve;
  float From;
  float To;
};

class SweepPitch : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepPitch, PitchAtEachMomentFollowsTheCurve) {
  const auto [curve, from, to] = GetParam();
  const float seconds = 2.0f;
  const Signal s = Sweep(Waveform::Sine, from, to, seconds, curve);
  const std::size_t window = s.size() / 10;
  for (std::size_t w = 0; w < 10; ++w) {
    // A window's crossings give its average pitch, which is compared with the curve at the
    // window's middle. For window 4, u = 0.45: the exponential 200 to 3200 Hz sweep should be near
    // 696 Hz there, the linear 300 to 2300 Hz one at 1200 Hz.
    const double u = (static_cast<double>(w) + 0.5) / 10.0;
    const double expected =
        curve == SweepCurve::Exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
    EXPECT_NEAR(ZeroCrossingFrequency(s, w * window, window), expected, expected * 0.03)
        << "window " << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, SweepPitch,
                         ::testing::Values(SweepCase{SweepCurve::Exponential, 200.0f, 3200.0f},
                                           SweepCase{SweepCurve::Exponential, 2000.0f, 250.0f},
                                           SweepCase{SweepCurve::Linear, 300.0f, 2300.0f}));

// Both times count from the start of the note. Gate is when it is let go.
struct AdsrPoint {
  float T;
  float Gate;
  float Level;
};

class AdsrShape : public ::testing::TestWithParam<AdsrPoint> {};

// Attack 0.1 s, decay 0.2 s to 0.5, release 0.4 s.
TEST_P(AdsrShape, LevelIsPiecewiseLinear) {
  const Adsr envelope{0.1f, 0.2f, 0.5f, 0.4f};
  EXPECT_NEAR(envelope.At(GetParam().T, GetParam().Gate), GetParam().Level, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AdsrShape,
    ::testing::Values(AdsrPoint{0.0f, 1.0f, 0.0f}, AdsrPoint{0.05f, 1.0f, 0.5f},
                      AdsrPoint{0.1f, 1.0f, 1.0f}, AdsrPoint{0.2f, 1.0f, 0.75f},
                      AdsrPoint{0.3f, 1.0f, 0.5f}, AdsrPoint{0.8f, 1.0f, 0.5f},
                      AdsrPoint{1.2f, 1.0f, 0.25f}, AdsrPoint{1.4f, 1.0f, 0.0f},
                      AdsrPoint{3.0f, 1.0f, 0.0f},
                      // let go during the attack: the release starts from where the note was
                      AdsrPoint{0.05f, 0.05f, 0.5f}, AdsrPoint{0.25f, 0.05f, 0.25f}));

TEST(Envelope, ApplyAdsrScalesEachSampleByTheLevel) {
  const Adsr envelope{0.01f, 0.02f, 0.6f, 0.05f};
  Signal s(SampleCount(0.1f), 0.5f);
  // The gate at 0.04 s falls after attack and decay end at 0.03 s, so the release starts from the
  // sustain level and is over at 0.09 s. The signal outlasts it, so the silent end is compared
  // too.
  ApplyAdsr(s, envelope, 0.04f);
  for (std::size_t i = 0; i < s.size(); i += 37) {
    EXPECT_NEAR(s[i], 0.5f * envelope.At(static_cast<float>(i) / 44100.0f, 0.04f), 1e-6) << i;
  }
}

TEST(Envelope, ExponentialDecayFallsToOneOverEEachTau) {
  const float tau = 0.05f;
  Signal s(SampleCount(0.2f), 1.0f);
  // With no attack the first sample keeps its full level. The levels after one and two taus are
  // about 0.368 and 0.135.
  ApplyExpDecay(s, tau, 0.0f);
  EXPECT_FLOAT_EQ(s[0], 1.0f);
  EXPECT_NEAR(s[SampleCount(tau)], std::exp(-1.0), 1e-3);
  EXPECT_NEAR(s[SampleCount(2 * tau)], std::exp(-2.0), 1e-3);
  EXPECT_NEAR(ExpDecayAt(3 * tau, tau), std::exp(-3.0), 1e-6);
  for (std::size_t i = 1; i < s.size(); ++i) ASSERT_LT(s[i], s[i - 1]);
}

TEST(Envelope, ExponentialDecayRisesThroughItsAttackWithoutAClick) {
  Signal s(SampleCount(0.1f), 1.0f);
  // Tau is a hundred times the attack, so the decay hardly shows during the rise and the midpoint
  // is close to one half.
  ApplyExpDecay(s, 1.0f, 0.01f);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_NEAR(s[SampleCount(0.005f)], 0.5f, 0.01f);
  EXPECT_NEAR(s[SampleCount(0.01f)], std::exp(-0.01), 0.01);
}

// Steady-state gain of a filter for a sine of `hz`: RMS of the second half over the input's.
template <class Filter>
double MeasuredGain(Filter filter, double hz) {
  Signal s = Tone(Waveform::Sine, static_cast<float>(hz), 0.5f);
  filter.Run(s);
  const Signal tail(s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end());
  return RmsOf(tail) / std::sqrt(0.5);
}

// Magnitude of a / (1 - (1 - a) z^-1) on the unit circle. At 0 Hz the root becomes a and the gain
// is 1. With cutoff and tone both at 1000 Hz, a is about 0.133 and the gain about 0.71.
double OnePoleLowPassGain(double cutoff, double hz) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  const double w = 2.0 * kPi * hz / kRate;
  return a / std::sqrt(1.0 - 2.0 * (1.0 - a) * std::cos(w) + (1.0 - a) * (1.0 - a));
}

double OnePoleHighPassGain(double cutoff, double hz) {
  // 1 - H_low(z): |1 - a / (1 - (1 - a) z^-1)| = (1 - a) |1 - z^-1| / |1 - (1 - a) z^-1|.
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  const double w = 2.0 * kPi * hz / kRate;
  // The first root is |1 - z^-1|, which is 0 at 0 Hz, so a constant offset is removed completely.
  // The factor 1 - a keeps the gain below 1 even at the top: about 0.93 at half the sample rate
  // for a 1000 Hz cutoff.
  return (1.0 - a) * std::sqrt(2.0 - 2.0 * std::cos(w)) /
         std::sqrt(1.0 - 2.0 * (1.0 - a) * std::cos(w) + (1.0 - a) * (1.0 - a));
}

class OnePoleGain : public ::testing::TestWithParam<double> {};

TEST_P(OnePoleGain, LowAndHighPassMatchTheirTransferFunctions) {
  const double hz = GetParam();
  EXPECT_NEAR(MeasuredGain(OnePoleLowPass(1000.0f), hz), OnePoleLowPassGain(1000.0, hz), 0.02);
  EXPECT_NEAR(MeasuredGain(OnePoleHighPass(1000.0f), hz), OnePoleHighPassGain(1000.0, hz), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, OnePoleGain,
                         ::testing::Values(100.0, 500.0, 1000.0, 4000.0, 12000.0));

// These coarse bounds do not use the formulas above, so an error shared by a filter and its model
// would still be caught here.
TEST(Filters, LowPassDampsHighFrequenciesMoreThanLowOnes) {
  EXPECT_GT(MeasuredGain(OnePoleLowPass(800.0f), 200.0), 0.9);
  EXPECT_LT(MeasuredGain(OnePoleLowPass(800.0f), 8000.0), 0.15);
  EXPECT_LT(MeasuredGain(OnePoleHighPass(800.0f), 100.0), 0.15);
  EXPECT_GT(MeasuredGain(OnePoleHighPass(800.0f), 8000.0), 0.9);
}

TEST(Filters, BandPassPassesItsCentreAndNarrowsWithQ) {
  EXPECT_NEAR(MeasuredGain(BandPass(1000.0f, 5.0f), 1000.0), 1.0, 0.03);
  EXPECT_NEAR(MeasuredGain(BandPass(1000.0f, 1.0f), 1000.0), 1.0, 0.03);
  // One and two octaves either side of the centre. Both widths have unit gain at the centre, so a
  // lower gain here means a narrower band and not a quieter filter.
  for (double off : {250.0, 500.0, 2000.0, 4000.0}) {
    const double narrow = MeasuredGain(BandPass(1000.0f, 5.0f), off);
    EXPECT_LT(narrow, 0.25) << off;
    EXPECT_LT(narrow, MeasuredGain(BandPass(1000.0f, 1.0f), off)) << off;
  }
}

TEST(Noise, SameSeedSameNoiseOtherSeedOtherNoise) {
  Noise a(7), b(7), c(8);
  // Both generators get the same calls in the same order, so their histories are still equal when
  // the pink noise is compared.
  EXPECT_EQ(a.WhiteSignal(0.1f), b.WhiteSignal(0.1f));
  EXPECT_EQ(a.PinkSignal(0.1f), b.PinkSignal(0.1f));
  EXPECT_NE(a.WhiteSignal(0.1f), c.WhiteSignal(0.1f));
}

TEST(Noise, WhiteIsUniformAndFlat) {
  Noise noise(1);
  const Signal s = noise.WhiteSignal(2.0f);
  double mean = 0.0, square = 0.0;
  for (float x : s) {
    ASSERT_GE(x, -1.0f);
    ASSERT_LT(x, 1.0f);
    mean += x;
    square += static_cast<double>(x) * x;
  }
  mean /= static_cast<double>(s.size());
  EXPECT_NEAR(mean, 0.0, 0.01);
  // The mean square of a uniform spread over -1 to 1 is 1/3.
  EXPECT_NEAR(square / static_cast<double>(s.size()), 1.0 / 3.0, 0.01);
  // Flat: each octave holds twice the energy of the one below.
  const double ratio = BandFraction(s, 2000.0, 4000.0) / BandFraction(s, 250.0, 500.0);
  // The two bands lie three octaves apart, so the energy doubles three times and the ideal ratio
  // is 8.
  EXPECT_GT(ratio, 6.0);
  EXPECT_LT(ratio, 10.0);
}

TEST(Noise, PinkHasEqualEnergyPerOctave) {
  Noise noise(2);
  const Signal s = noise.PinkSignal(2.0f);
  const double ratio = BandFraction(s, 2000.0, 4000.0) / BandFraction(s, 250.0, 500.0);
  // Equal energy per octave makes the ideal ratio 1, with about the same leeway in proportion
  // either way. The level checks below rule out both clipping and near silence.
  EXPECT_GT(ratio, 0.7);
  EXPECT_LT(ratio, 1.4);
  EXPECT_LE(PeakOf(s), 1.0);
  EXPECT_GT(RmsOf(s), 0.05);
}

TEST(Noise, UniformAndBelowStayInTheirRanges) {
  Noise noise(3);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const float u = noise.Uniform(2.0f, 5.0f);
    ASSERT_GE(u, 2.0f);
    ASSERT_LT(u, 5.0f);
    const int k = noise.Below(3, 6);
    ASSERT_GE(k, 3);
    ASSERT_LT(k, 6);
    // The upper bound is excluded, so 5 is the highest draw from 3 to 6. Seeing both ends shows
    // that the range is used in full, and an empty range gives its lower bound.
    sawLow |= k == 3;
    sawHigh |= k == 5;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(noise.Below(4, 4), 4);
}

TEST(Mixing, MixIntoAddsAtAnOffsetAndGrows) {
  Signal into(10, 1.0f);
  const Signal part(20, 0.5f);
  // The gain of 2 turns the part's 0.5 into 1. Samples 5 to 9 overlap and reach 2, and from 10 on
  // the part stands alone, up to 5 + 20 = 25 samples.
  MixInto(into, part, 2.0f, 5.0f / 44100.0f);
  ASSERT_EQ(into.size(), 25u);
  EXPECT_EQ(into[4], 1.0f);
  EXPECT_EQ(into[5], 2.0f);
  EXPECT_EQ(into[9], 2.0f);
  EXPECT_EQ(into[10], 1.0f);
  EXPECT_EQ(into[24], 1.0f);
}

TEST(Mixing, PingIsADampedSine) {
  const float hz = 1234.0f, tau = 0.02f, amplitude = 0.8f;
  Signal s;
  // 60 dB is a factor of 1000 in amplitude, so the length is tau times ln 1000, about 0.138 s,
  // whatever the starting amplitude.
  AddPing(s, 0.0f, hz, amplitude, tau);
  // Rings until it is 60 dB down.
  EXPECT_NEAR(static_cast<double>(s.size()) / kRate, tau * std::log(1000.0), 0.001);
  for (std::size_t n = 0; n < s.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    ASSERT_NEAR(s[n], amplitude * std::exp(-t / tau) * std::sin(2.0 * kPi * hz * t), 1e-4) << n;
  }
}

TEST(Mixing, PingStartsAtItsTimeAndAddsToWhatIsThere) {
  Signal s(100, 0.25f);
  AddPing(s, 50.0f / 44100.0f, 500.0f, 1.0f, 0.01f);
  EXPECT_EQ(s[49], 0.25f);
  // A sine starts at 0, so sample 50 would show no change; sample 51 is the first with something
  // added. Tau is 441 samples, hence the decay of 1/441 for one step.
  EXPECT_NEAR(s[51], 0.25 + std::exp(-1.0 / 441.0) * std::sin(2.0 * kPi * 500.0 / kRate), 1e-5);
}

TEST(Mixing, NormalizeFadeAndFit) {
  Signal s = {0.1f, -0.4f, 0.2f, 0.3f};
  EXPECT_FLOAT_EQ(Peak(s), 0.4f);
  EXPECT_NEAR(Rms(s), std::sqrt((0.01 + 0.16 + 0.04 + 0.09) / 4.0), 1e-6);
  // The peak is the largest absolute value, 0.4 from the negative sample, so the gain is 0.8 / 0.4
  // = 2 and signs are kept. A silent signal has no peak to divide by and must stay at zero.
  Normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(s[1], -0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Signal silent(8, 0.0f);
  Normalize(silent, 0.8f);
  EXPECT_EQ(Peak(silent), 0.0f);

  Signal ones(SampleCount(0.1f), 1.0f);
  FadeOut(ones, 0.05f);
  EXPECT_EQ(ones.front(), 1.0f);
  // The fade covers only the last half, so the sample just before it is still untouched, while the
  // very last one reaches exactly 0.
  EXPECT_EQ(ones[SampleCount(0.05f) - 1], 1.0f);
  EXPECT_EQ(ones.back(), 0.0f);
  Fit(ones, 0.2f, 0.0f);
  EXPECT_EQ(ones.size(), SampleCount(0.2f));
  EXPECT_EQ(ones.back(), 0.0f);
}

}  // namespace
}  // namespace klonkeroo::test
