#pragma once
// How a canvas of reference size maps onto the screen.

#include <cstdint>

namespace klonkeroo {

enum class CanvasScaleMode : std::int32_t {
  // The whole reference canvas, scaled uniformly to the largest size that fits the screen and
  // centred; the rest of the screen is letterbox bars.
  Fit = 0,
  // One canvas unit is one pixel, the reference canvas centred on the screen (tools and
  // pixel-exact overlays).
  ConstantPixelSize = 1,
};

}  // namespace klonkeroo
