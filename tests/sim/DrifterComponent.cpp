/*
 * A component that moves, counts input and pulses at random intervals, giving tests state that
 * changes from frame to frame. Its movement and its routine both draw from Random, so the order of
 * draws affects both.
 */
#include "DrifterComponent.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/objects/Transform.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"

namespace klonkeroo::test {

void Drifter::Start() {
  StartRoutine(Pulse());
}

void Drifter::Update() {
  // Straight mode draws no random number, so switching modes also shifts later draws.
  const float sideways = Mode == DriftMode::Zigzag ? Random::Range(-1.0f, 1.0f) : 0.0f;
  // Scaled by frame time: at Speed 3, a 1/60 s frame moves it 0.05 forward.
  GetTransform().Translate(Vector3{sideways, 0, 1} * (Speed * Time::DeltaTime()), Space::World);
  if (Input::PointerHeld()) ++HeldFrames;
}

void Drifter::OnPointerClick(const PointerEvent&) {
  ++Clicks;
}

// The endless loop gives up control at each wait.
Routine Drifter::Pulse() {
  while (true) {
    co_await WaitForSeconds(Random::Range(0.1f, 0.3f));
    ++Pulses;
    Debug::Log("pulse " + std::to_string(Pulses));
  }
}

void RegisterTestTypes() {
  // The static's initialiser runs once, so repeated calls register nothing twice.
  static const bool registered = [] {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterEnum<DriftMode>(
        "DriftMode", {{"Straight", DriftMode::Straight}, {"Zigzag", DriftMode::Zigzag}});
    registry.Register<Drifter>("Drifter")
        .Field("Speed", &Drifter::Speed)
        .Field("Target", &Drifter::Target)
        .Field("Mode", &Drifter::Mode)
        .State("Pulses", &Drifter::Pulses)
        .State("Clicks", &Drifter::Clicks)
        .State("HeldFrames", &Drifter::HeldFrames)
        .State("Taps", &Drifter::Taps);
    return true;
  }();
  (void)registered;
}

}  // namespace klonkeroo::test
