#pragma once
// A small component for runner tests: it drifts at random, pulses on a routine at random
// intervals, and counts pointer presses, clicks and held frames, so a report shows whether
// randomness, routines and input ran the same way twice.

#include <cstdint>

#include "platform/objects/Component.h"

namespace klonkeroo::test {

enum class DriftMode : std::int32_t { Straight = 0, Zigzag = 1 };

class Drifter : public Component {
 public:
  float Speed = 1.0f;
  Ref<GameObject> Target;
  DriftMode Mode = DriftMode::Straight;
  std::int32_t Pulses = 0;
  std::int32_t Clicks = 0;
  std::int32_t HeldFrames = 0;
  std::int32_t Taps = 0;

  void Start() override;
  void Update() override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnTap() override { ++Taps; }

 private:
  Routine Pulse();
};

// Registers the test types once.
void RegisterTestTypes();

}  // namespace klonkeroo::test
