#pragma once
// Money, level and progress counters are saved as 32-bit numbers. A store edited by hand or a
// very long career can bring one to the limit, where plain addition would wrap (a fortune turning
// into a debt); these stop at the limit instead.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace klonkeroo {

inline std::int32_t SaturatingAdd(std::int32_t count, std::int64_t change) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  // Any change beyond twice the range saturates anyway; clamping it first keeps the sum in int64.
  const std::int64_t clampedChange = std::clamp(change, lowest * 2, highest * 2);
  return static_cast<std::int32_t>(std::clamp(count + clampedChange, lowest, highest));
}

inline std::int32_t SaturatingMultiply(std::int32_t count, std::int32_t factor) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(
      std::clamp(static_cast<std::int64_t>(count) * factor, lowest, highest));
}

}  // namespace klonkeroo
