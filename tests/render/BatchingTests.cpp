// A full level's worth of objects costs a handful of draw calls: one per mesh kind, not one
// per object.

#include <gtest/gtest.h>

#include "platform/objects/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/Crowd.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

TEST_F(RenderTest, FortyRagdollsFiftyShardsAndTheUiTakeAFewDrawCalls) {
  MakeCamera({0, 3, -12}, {10, 0, 0});
  BuildCrowd(world, 40, 50);
  Draw();
  // Sky, capsules, boxes, particles of the effect, and one UI canvas.
  EXPECT_EQ(DrawCalls(), 5);
  EXPECT_LT(DrawCalls(), 24);
  // The crowd is really there: a good part of the frame is not the plain sky.
  int covered = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) covered += Pixel(x, y).Near({0.5f, 0.5f, 0.5f, 1}, 3) ? 0 : 1;
  }
  EXPECT_GT(covered, width * height / 10);
}

TEST_F(RenderTest, DisabledAndInactiveRenderersAreNotDrawn) {
  MakeSettings({1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1});
  MakeCamera();
  GameObject& box = MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
  box.GetComponent<MeshRenderer>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(DrawCalls(), 1);  // the sky alone
  EXPECT_FALSE(Pixel(width / 2, height / 2).Near({1, 0, 0, 1}));
  box.GetComponent<MeshRenderer>()->SetEnabled(true);
  box.SetActive(false);
  Draw();
  EXPECT_EQ(DrawCalls(), 1);
  box.SetActive(true);
  Draw();
  EXPECT_EQ(DrawCalls(), 2);
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near({1, 0, 0, 1}));
}

}  // namespace
}  // namespace klonkeroo::test
