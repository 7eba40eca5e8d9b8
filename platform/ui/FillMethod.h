#pragma once
// How an Image shows a fill fraction below one: bars fill across, timers sweep round.

#include <cstdint>

namespace klonkeroo {

enum class FillMethod : std::int32_t {
  // A bar from the left edge (from the right with FillOrigin Right).
  Horizontal = 0,
  // A pie about the centre, starting at FillOrigin and turning clockwise or not.
  Radial360 = 1,
};

}  // namespace klonkeroo
