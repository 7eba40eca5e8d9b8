#pragma once
// The engine the tween tests run in: a fresh engine over its own assets folder, one host object
// whose component starts the routines, and frames of a fixed length.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/objects/World.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

// Starts routines; does nothing of its own.
class Host : public Component {};

class TweenTest : public testing::Test {
 protected:
  // A power of two, so fractions and game time add up without rounding.
  static constexpr float kDt = 1.0f / 64.0f;

  TweenTest();

  // Runs `count` frames of `dt` real seconds.
  void Frames(int count, float dt = kDt);
  GameObject& Make(std::string name, Transform* parent = nullptr);
  RoutineHandle Start(Routine routine) { return host.StartRoutine(std::move(routine)); }
  std::size_t Running() { return engine.Routines().RunningCount(); }
  std::vector<std::string> Errors();

  TempDirectory assets;
  Engine engine;
  World& world;
  GameObject& hostObject;
  Host& host;
};

}  // namespace klonkeroo::test
