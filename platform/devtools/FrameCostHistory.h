#pragma once
// The cost of the last few hundred frames, as the overlay's graph draws it, with the figures
// the headless runner reports (median and worst of play, physics and logic).

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"

namespace klonkeroo {

class FrameCostHistory {
 public:
  static constexpr std::size_t kFrames = 240;

  void Add(const FrameCost& cost) {
    _frame[_next] = static_cast<float>((cost.Physics + cost.Logic) * 1000.0);
    _physics[_next] = static_cast<float>(cost.Physics * 1000.0);
    _logic[_next] = static_cast<float>(cost.Logic * 1000.0);
    _next = (_next + 1) % kFrames;
    _count = std::min(_count + 1, kFrames);
  }
  std::size_t Count() const { return _count; }
  // Oldest first, in milliseconds.
  std::vector<float> FrameMs() const { return Ordered(_frame); }
  std::vector<float> PhysicsMs() const { return Ordered(_physics); }
  std::vector<float> LogicMs() const { return Ordered(_logic); }

  static float Median(std::vector<float> values) {
    if (values.empty()) return 0.0f;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  }
  static float Worst(const std::vector<float>& values) {
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
  }

 private:
  std::vector<float> Ordered(const std::array<float, kFrames>& ring) const {
    std::vector<float> out;
    out.reserve(_count);
    const std::size_t first = (_next + kFrames - _count) % kFrames;
    for (std::size_t i = 0; i < _count; ++i) out.push_back(ring[(first + i) % kFrames]);
    return out;
  }

  std::array<float, kFrames> _frame{}, _physics{}, _logic{};
  std::size_t _next = 0;
  std::size_t _count = 0;
};

}  // namespace klonkeroo
