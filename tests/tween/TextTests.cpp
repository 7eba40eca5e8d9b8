// Count-downs, the counting number and the large-number formatter.

#include <gmock/gmock.h>

#include <vector>

#include "platform/ui/Text.h"
#include "tests/tween/TweenFixture.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo::test {
namespace {

using test::PrintTo;

using L = LerpFunctions;
using testing::ElementsAre;
using testing::ElementsAreArray;
using TextRoutines = TweenTest;

// One row of the formatter's table. Value is a float, so the big entries are the nearest float to
// the number written, not that number itself.
struct NumberCase {
  std::string Name;
  float Value;
  std::string Shown;
};

class NumberToExponent : public testing::TestWithParam<NumberCase> {};

// A pure function call: no engine, no frames, hence a plain parameterized test without the tween
// fixture.
TEST_P(NumberToExponent, ShowsLargeNumbersWithASuffix) {
  EXPECT_EQ(L::NumberToExponent(GetParam().Value), GetParam().Shown);
}

// The suffix is chosen before the mantissa is rounded: 999999 is divided by 1000 to 999.999 and
// then rounds to "1000.0K", not "1.0M". Exactly 1000 still prints whole, and so does a negative
// number however large its size, as -5000 shows. Past the quadrillions the division goes on but no
// suffix is left, so 2e18 prints as a bare "2.0".
INSTANTIATE_TEST_SUITE_P(
    Table, NumberToExponent,
    testing::Values(
        NumberCase{"BelowAThousand", 999, "999"}, NumberCase{"AThousandItself", 1000, "1000"},
        NumberCase{"ThousandsWithOneDecimal", 1500, "1.5K"},
        NumberCase{"TensOfThousands", 25000, "25.0K"}, NumberCase{"Millions", 1234567, "1.2M"},
        NumberCase{"MantissaRoundsUpSuffixStays", 999999, "1000.0K"},
        NumberCase{"Negative", -5000, "-5000"},
        NumberCase{"WholeRoundsHalfAwayFromZero", 2.5f, "3"},
        NumberCase{"Billions", 3.4e9f, "3.4B"}, NumberCase{"Trillions", 7e12f, "7.0T"},
        NumberCase{"Quadrillions", 5e15f, "5.0Q"}, NumberCase{"PastTheLastSuffix", 2e18f, "2.0"}),
    CaseName{});

struct ClockCase {
  std::string Name;
  float Seconds;
  std::string Shown;
};

// TweenTest is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class TimeToText : public TweenTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(TimeToText, ShowsTheMinutesAndSecondsOfTheSpan) {
  Text& label = Make("Label").AddComponent<Text>();
  // No frame runs between this call and the check, so the routine has to write its first text
  // inside the start call.
  Start(L::TimeToText(label, GetParam().Seconds));
  EXPECT_EQ(label.GetText(), GetParam().Shown);
}

// Fractions of a second are cut, not rounded: 59.4 gives "00:59". Minutes wrap at 60: 3700 s is 61
// min 40 s and shows as "01:40".
INSTANTIATE_TEST_SUITE_P(Table, TimeToText,
                         testing::Values(ClockCase{"MinuteAndAHalfSecond", 75.5f, "01:15"},
                                         ClockCase{"TheHourIsDropped", 3700, "01:40"},
                                         ClockCase{"UnderAMinute", 59.4f, "00:59"},
                                         ClockCase{"TenMinutes", 600, "10:00"},
                                         ClockCase{"UnderASecond", 0.3f, "00:00"}),
                         CaseName{});

TEST_F(TextRoutines, TimeToTextCountsDownOnceAFrameAndTheLastTextStays) {
  // This frame makes the last delta 0.25 s before the routine starts, so the start call does not
  // see the fixture's 1/64 s.
  Frames(1, 0.25f);
  Text& label = Make("Label").AddComponent<Text>();
  Start(L::TimeToText(label, 2.0f));
  std::vector<std::string> shown{label.GetText()};
  for (int k = 0; k < 8; ++k) {
    Frames(1, 0.25f);
    shown.push_back(label.GetText());
  }
  // The time left goes 2.0, 1.75, 1.5, 1.25, 1.0 and on down in quarters, cut to whole seconds.
  // The first text is the full span, before any delta is taken off, and the eighth frame uses up
  // the last quarter.
  EXPECT_THAT(shown, ElementsAre("00:02", "00:01", "00:01", "00:01", "00:01", "00:00", "00:00",
                                 "00:00", "00:00"));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(TextRoutines, ReloadingTimerShowsOneDecimalRoundedHalfAwayFromZero) {
  Frames(1, 0.125f);
  Text& label = Make("Label").AddComponent<Text>();
  Start(L::ReloadingTimer(label, 0.5f));
  std::vector<std::string> shown{label.GetText()};
  while (Running() > 0) {
    Frames(1, 0.125f);
    shown.push_back(label.GetText());
  }
  // The values are 0.5, 0.375, 0.25 and 0.125. 0.25 is exact in binary, so it is a true tie and
  // tells rounding away from zero (0.3) from rounding to even (0.2). The second "0.1" is the frame
  // on which the routine ends and leaves the text alone.
  EXPECT_THAT(shown, ElementsAre("0.5", "0.4", "0.3", "0.1", "0.1"));
}

TEST_F(TextRoutines, ChangeNumberSmoothCountsEachFrameAPartOfTheWayPlusOne) {
  GameObject& counter = Make("Counter");
  Text& label = counter.AddComponent<Text>();
  Start(L::ChangeNumberSmooth(counter, 0, 100, 10));
  std::vector<std::string> shown{label.GetText()};
  int frames = 0;
  while (Running() > 0 && frames < 100) {
    Frames(1);
    ++frames;
    if (label.GetText() != shown.back()) shown.push_back(label.GetText());
  }
  // Each value is the last plus a tenth of the way left plus one, with the fraction kept and only
  // the shown text cut: 0 + 10 + 1 = 11, then 11 + 8.9 + 1 = 20.9, shown as 20. The 22nd step
  // would reach only 99.17, but the count lands on 100 there.
  const std::vector<std::string> expected{"11", "20", "29", "37", "45", "51", "57", "62",
                                          "67", "71", "75", "78", "82", "84", "87", "89",
                                          "91", "93", "95", "96", "97", "100"};
  EXPECT_THAT(shown, ElementsAreArray(expected));
  EXPECT_EQ(frames, 22);  // 22 values, the first in the start call; it ends the frame after 100
}

TEST_F(TextRoutines, ChangeNumberSmoothShowsNothingWhenThereIsNothingToCount) {
  GameObject& counter = Make("Counter");
  Text& label = counter.AddComponent<Text>();
  label.SetText("kept");
  // Equal ends finish within the start call, so the handle tests false and the earlier text is
  // never overwritten.
  EXPECT_FALSE(Start(L::ChangeNumberSmooth(counter, 40, 40, 10)));
  EXPECT_EQ(label.GetText(), "kept");
}

TEST_F(TextRoutines, ChangeNumberSmoothWithNoPartsLandsAtOnceInsteadOfRunningAway) {
  GameObject& counter = Make("Counter");
  Text& label = counter.AddComponent<Text>();
  // With zero parts there is no finite share of the way to add, so the target must appear in the
  // start call itself.
  Start(L::ChangeNumberSmooth(counter, 0, 100, 0));
  EXPECT_EQ(label.GetText(), "100");
  Frames(1);
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace klonkeroo::test
