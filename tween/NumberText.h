#pragma once
// Number-to-text conversions of the game's UI. Internal to the tween library.

#include <string>

namespace klonkeroo::tween {

// `value` with exactly `decimals` decimals and a point as separator, rounded half away from
// zero on the shortest decimal form of the float (so 0.25 shows "0.3" and 1.15 shows "1.2",
// as a player reading the number would expect). Never "-0". Non-numbers read "NaN",
// "Infinity" and "-Infinity".
std::string FormatFixed(float value, int decimals);

// "mm:ss": the minutes and seconds parts of a span of `seconds`, counted in whole milliseconds
// (rounded), so the hours drop out: 75.5 → "01:15", 3700 → "01:40".
std::string MinutesAndSeconds(float seconds);

}  // namespace klonkeroo::tween
