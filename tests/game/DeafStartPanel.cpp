/*
 * Switches off the start panel's pointer binding for the first Seconds of each appearance and
 * counts the presses made meanwhile. Registration lets scene data set Seconds and tests read
 * PressesLost.
 */
#include "tests/game/DeafStartPanel.h"

#include <typeindex>

#include "platform/input/Input.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "platform/ui/PointerBinding.h"

namespace klonkeroo::test {

void DeafStartPanel::Update() {
  GameObject* panel = GetGameObject().GetWorld().Find("Hud/Start Panel");
  PointerBinding* binding = panel != nullptr ? panel->GetComponent<PointerBinding>() : nullptr;
  if (binding == nullptr) {
    _seen = -1.0f;
    return;
  }
  // The first frame with a binding starts the clock at 0; -1 marks its absence, so each
  // reappearance begins a new deaf period.
  _seen = _seen < 0.0f ? 0.0f : _seen + Time::UnscaledDeltaTime();
  const bool deaf = _seen < Seconds;
  binding->SetEnabled(!deaf);
  if (deaf && Input::PointerPressedThisFrame()) ++PressesLost;
}

void RegisterDeafStartPanel() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(DeafStartPanel))) != nullptr) return;
  registry.Register<DeafStartPanel>("DeafStartPanel")
      .Field("Seconds", &DeafStartPanel::Seconds)
      .State("PressesLost", &DeafStartPanel::PressesLost);
}

}  // namespace klonkeroo::test
