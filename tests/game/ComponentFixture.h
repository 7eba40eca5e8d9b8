#pragma once
// An engine of its own for the game's components, with the game's project tags and layers, and
// access to registered fields by name, so tests set up and read private scene data and state
// the way scene files and the report do.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/events/EventLog.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/objects/World.h"
#include "platform/scenes/FieldValue.h"

namespace klonkeroo {
class GameController;
class HapticsService;
class Player;
}  // namespace klonkeroo

namespace klonkeroo::test {

// Objects and components go into reference fields as plain objects.
inline Object* Obj(Object* o) {
  return o;
}

class ComponentTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  ComponentTest();
  ~ComponentTest() override;

  GameObject& Make(const std::string& name, Transform* parent = nullptr,
                   const std::string& tag = "");
  void Frames(int count);
  // Sets or reads a registered field (scene data or run-time state) by name; a missing field fails
  // the test.
  void Set(Component& component, const std::string& field, const FieldValue& value,
           std::size_t index = 0);
  FieldValue Get(const Component& component, const std::string& field, std::size_t index = 0);
  Vector3 GetVector(const Component& component, const std::string& field) {
    return std::get<Vector3>(Get(component, field));
  }
  bool GetBool(const Component& component, const std::string& field) {
    return std::get<bool>(Get(component, field));
  }
  // Resizes an array field.
  void Resize(Component& component, const std::string& field, std::size_t size);

  // A level controller and a player rig whose hands pivot on `pivot`.
  struct Rig {
    GameController* Controller = nullptr;
    Player* Hands = nullptr;
    Transform* Pivot = nullptr;
  };
  Rig MakeRig();
  // Places the hands at `at` (local to the rig) heading for `aim`: the swing the bat reports is
  // at − aim, and the motion aim − at.
  void SetHands(const Rig& rig, Vector3 at, Vector3 aim);

  Engine engine;
  World& world;
  // What the game asked the vibrator for (kills tick it), when the test installed no haptics.
  EventLog haptics;

 private:
  ServiceSet _savedServices;
  std::unique_ptr<HapticsService> _haptics;
};

}  // namespace klonkeroo::test
