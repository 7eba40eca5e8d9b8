#pragma once
// The engine the track and camera tests run in: a fresh engine over its own assets folder,
// objects made on the spot, and frames of the game's usual 1/60 s.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/objects/World.h"
#include "platform/path/PathSpline.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

// Prints vectors in failure messages.
void PrintTo(const Vector3& v, std::ostream* out);

class PathTest : public testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  PathTest();

  // Runs `count` frames of `dt` real seconds.
  void Frames(int count, float dt = kDt);
  GameObject& Make(std::string name, const Vector3& position = Vector3::Zero());
  // A spline on a new object at the origin.
  PathSpline& MakeSpline(std::vector<Vector3> points, std::string name = "Track");
  // The text of every engine error so far.
  std::vector<std::string> Errors();

  TempDirectory assets;
  Engine engine;
  World& world;
};

// True when the vectors are within `tolerance` of each other.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance);

}  // namespace klonkeroo::test
