// See-through meshes (a colour's alpha below 1, as glass): blended over what lies behind them,
// the sky included, farthest first, and hidden by an opaque mesh in front of them. Faces are not
// culled, so a pane (a thin box) lays its back face and then its front face over what is behind:
// at alpha 0.5 a quarter of that shows through.

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class SeeThroughTest : public RenderTest {
 protected:
  // A pane a metre square across the view, `z` ahead of the camera.
  GameObject& Pane(const char* name, float z, Color color) {
    GameObject& pane = MakeMesh("Box", {0, 0, z}, color, {1.0f, 1.0f, 0.02f});
    pane.SetName(name);
    return pane;
  }
};

TEST_F(SeeThroughTest, APaneTintsTheBoxBehindItAndTheSkyAroundIt) {
  MakeSettings(kWhite, kBlack, kBlack);  // full ambient: each mesh shows its own colour
  MakeCamera();
  MakeMesh("Box", {0, 0, 8}, kRed, {0.4f, 0.4f, 0.4f});
  Pane("Glass", 5, {0, 0, 1, 0.5f});
  Draw();
  // A quarter of the red behind, the rest the pane's blue.
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near({0.25f, 0, 0.75f, 1}))
      << Pixel(width / 2, height / 2);
  // Beside the box, through the pane: the black sky, three quarters blue.
  const int aside = width / 2 + width / 14;
  EXPECT_TRUE(Pixel(aside, height / 2).Near({0, 0, 0.75f, 1})) << Pixel(aside, height / 2);
}

TEST_F(SeeThroughTest, PanesOneBehindAnotherAreBlendedFarthestFirst) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  // Made nearest first, so only sorting puts the far one under the near one.
  Pane("Near", 4, {0, 1, 0, 0.5f});
  Pane("Far", 6, {0, 0, 1, 0.5f});
  Draw();
  // Far over black: (0, 0, 0.75); near over that: (0, 0.75, 0.1875). The other way round would
  // be (0, 0.1875, 0.75).
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near({0, 0.75f, 0.1875f, 1}))
      << Pixel(width / 2, height / 2);
}

TEST_F(SeeThroughTest, AnOpaqueBoxInFrontOfAPaneHidesIt) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  Pane("Glass", 8, {0, 0, 1, 0.5f});
  MakeMesh("Box", {0, 0, 5}, kRed, {0.4f, 0.4f, 0.4f});
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height / 2).Near(kRed)) << Pixel(width / 2, height / 2);
}

}  // namespace
}  // namespace klonkeroo::test
