#pragma once
// The engine the enemy tests run in: a fresh engine over its own assets folder, with the
// platform's and the health bars' types registered, and frames of a fixed length.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/objects/World.h"
#include "platform/scenes/FieldValue.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

class EnemiesTest : public testing::Test {
 protected:
  // A power of two, so fractions and game time add up without rounding.
  static constexpr float kDt = 1.0f / 64.0f;

  EnemiesTest();

  void Frames(int count, float dt = kDt);
  // Frames of kDt covering at least `seconds`.
  void Seconds(float seconds);
  GameObject& Make(std::string name, Transform* parent = nullptr);
  std::size_t Running() { return engine.Routines().RunningCount(); }
  // Scene data goes in through the registry, by the names the scene files use.
  static void SetField(Component& component, std::string_view field, const FieldValue& value);
  static void SetArray(Component& component, std::string_view field,
                       const std::vector<FieldValue>& values);

  TempDirectory assets;
  Engine engine;
  World& world;
};

}  // namespace klonkeroo::test
