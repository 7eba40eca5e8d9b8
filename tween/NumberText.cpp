/*
 * Formats floats as label text in two separate functions that share no state. One prints the
 * number in decimal and then rounds on those digits as text, so binary rounding errors do not
 * show; the other splits a span into two-digit minutes and seconds.
 */
#include "tween/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace klonkeroo::tween {

std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  // The shortest digits that read back as this float: the number as the player would write it.
  char buffer[128];
  // The buffer holds any finite float in fixed notation, at most 39 digits before the point or
  // about 45 zeros after it, so the result is not checked.
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string digits(buffer, written.ptr);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.erase(digits.begin());
  const std::size_t point = digits.find('.');
  std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
  const std::size_t kept = static_cast<std::size_t>(decimals);
  const bool roundUp = fraction.size() > kept && fraction[kept] >= '5';
  fraction.resize(kept, '0');
  if (roundUp) {
    // The carry runs through whole and fraction as one string: 9.96 at one decimal gives "99",
    // then "00", then "100", cut into "10" and "0".
    std::string all = whole + fraction;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
    whole = all.substr(0, all.size() - kept);
    fraction = all.substr(all.size() - kept);
  }
  // Tested after rounding, so -0.04 at one decimal loses its sign.
  const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string text = negative && !zero ? "-" : "";
  text += whole;
  if (kept > 0) text += "." + fraction;
  return text;
}

std::string MinutesAndSeconds(float seconds) {
  const double span = std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0;
  const double milliseconds = std::floor(span * 1000.0 + 0.5);
  const double wholeSeconds = std::floor(milliseconds / 1000.0);
  // The remainder is taken in double before the cast, so even a huge span fits an int.
  const int secondsPart = static_cast<int>(std::fmod(wholeSeconds, 60.0));
  const int minutesPart = static_cast<int>(std::fmod(std::floor(wholeSeconds / 60.0), 60.0));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutesPart, secondsPart);
  return text;
}

}  // namespace klonkeroo::tween
