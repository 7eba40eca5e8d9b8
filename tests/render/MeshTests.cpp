// The procedural meshes: well-formed, of the sizes the renderer's users are told, and the
// blend shapes move the vertices they are meant to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/ProceduralMeshes.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

// Min and Max are the corners of the tight bounding box at scale one, not just limits to stay
// within.
struct MeshCase {
  const char* Name;
  Vector3 Min;
  Vector3 Max;
};

class MeshTest : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshTest, IsWellFormedAndOfItsSize) {
  const std::optional<MeshData> mesh = ProceduralMeshes::Build(GetParam().Name);
  // These checks stop the test at once, because the code below reads through the optional.
  ASSERT_TRUE(mesh.has_value());
  ASSERT_FALSE(mesh->Indices.empty());
  EXPECT_EQ(mesh->Indices.size() % 3, 0u);
  // Each index must name an existing vertex. Together with the check for a non-empty index list
  // this also proves that there is at least one vertex, so the bounds below are real.
  for (std::uint32_t i : mesh->Indices) ASSERT_LT(i, mesh->Vertices.size());
  // The box starts inside out, so the first vertex replaces both corners.
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : mesh->Vertices) {
    EXPECT_NEAR(v.Normal.Magnitude(), 1.0f, 1e-4f);
    lo = {std::min(lo.x, v.Position.x), std::min(lo.y, v.Position.y), std::min(lo.z, v.Position.z)};
    hi = {std::max(hi.x, v.Position.x), std::max(hi.y, v.Position.y), std::max(hi.z, v.Position.z)};
  }
  EXPECT_NEAR(lo.x, GetParam().Min.x, 1e-4f);
  EXPECT_NEAR(lo.y, GetParam().Min.y, 1e-4f);
  EXPECT_NEAR(lo.z, GetParam().Min.z, 1e-4f);
  EXPECT_NEAR(hi.x, GetParam().Max.x, 1e-4f);
  EXPECT_NEAR(hi.y, GetParam().Max.y, 1e-4f);
  EXPECT_NEAR(hi.z, GetParam().Max.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Render, MeshTest,
    testing::Values(MeshCase{"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    MeshCase{"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    MeshCase{"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                    MeshCase{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                    MeshCase{"Plane", {-5, 0, -5}, {5, 0, 5}},
                    MeshCase{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                    MeshCase{"BlendSphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}),
    CaseName());

TEST(RenderMeshes, EveryNamedMeshBuildsAndOthersDoNot) {
  for (std::string_view name : ProceduralMeshes::Names())
    EXPECT_TRUE(ProceduralMeshes::Build(name)) << name;
  EXPECT_FALSE(ProceduralMeshes::Build("Teapot"));
  EXPECT_FALSE(ProceduralMeshes::Build("box")) << "names are exact";
}

TEST(RenderMeshes, OnlyTheBlendSphereHasShapesAndItsDentPushesTheFrontIn) {
  for (std::string_view name : ProceduralMeshes::Names()) {
    if (name == "BlendSphere") continue;
    const MeshData mesh = *ProceduralMeshes::Build(name);
    for (const MeshVertex& v : mesh.Vertices) {
      ASSERT_EQ(v.Shape0, Vector3::Zero()) << name;
      ASSERT_EQ(v.Shape1, Vector3::Zero()) << name;
    }
  }
  const MeshData ball = *ProceduralMeshes::Build("BlendSphere");
  for (const MeshVertex& v : ball.Vertices) {
    // Squashed: the top comes down to a quarter metre.
    if (v.Position.y > 0.499f) {
      // The top of the ball is at 0.5, so the first shape at full weight must move it by about
      // -0.25.
      EXPECT_NEAR(v.Position.y + v.Shape0.y, 0.25f, 1e-4f);
    }
    // Dented: the front (towards -z) moves back, the back stays.
    if (v.Normal.z < -0.99f) {
      // The limit of -0.99 picks vertices whose normals lie within about 8 degrees of straight -z.
      EXPECT_GT(v.Shape1.z, 0.25f);
    }
    if (v.Normal.z > 0.0f) {
      // Compared exactly: vertices facing the back must carry no offset at all, not merely a small
      // one.
      EXPECT_EQ(v.Shape1.z, 0.0f);
    }
  }
}

// How far a lathed mesh reaches off the y axis at the ring of vertices nearest `height`.
float WidthNear(const MeshData& mesh, float height) {
  // The first pass finds how far the closest vertices are from the height asked for, since a ring
  // need not lie exactly on it.
  float nearest = 1e9f;
  for (const MeshVertex& v : mesh.Vertices)
    nearest = std::min(nearest, std::fabs(v.Position.y - height));
  // The second pass takes the largest radius among the vertices at that distance. The slack of
  // 1e-5 keeps rounding from dropping part of a ring. If a ring above and one below are equally
  // close, both count and the wider one wins. The result is a radius, not a diameter.
  float widest = 0.0f;
  for (const MeshVertex& v : mesh.Vertices) {
    if (std::fabs(v.Position.y - height) <= nearest + 1e-5f)
      widest = std::max(widest, std::hypot(v.Position.x, v.Position.z));
  }
  return widest;
}

TEST(RenderMeshes, EveryBatRunsFromItsKnobToABarrelThickerThanItsHandle) {
  for (const char* name : {"WoodBat", "AluminiumBat", "NeonBat", "SluggerBat", "GroovedBat",
                           "CrystalBat", "LumpyBat"}) {
    SCOPED_TRACE(name);
    const MeshData bat = *ProceduralMeshes::Build(name);
    float low = 1e9f, high = -1e9f;
    for (const MeshVertex& v : bat.Vertices) {
      low = std::min(low, v.Position.y);
      high = std::max(high, v.Position.y);
    }
    EXPECT_NEAR(low, 0.0f, 1e-4f) << "the knob sits where the hands hold the bat from";
    EXPECT_GT(high, 1.0f);
    EXPECT_LT(high, 1.1f) << "within the bat's collider";
    const float handle = WidthNear(bat, 0.25f);
    EXPECT_GT(handle, 0.012f);
    // Measured against the handle of the same bat: a handle radius of 0.02 asks for a barrel
    // radius above 0.032.
    EXPECT_GT(WidthNear(bat, 0.88f), 1.6f * handle);
  }
}

TEST(RenderMeshes, BothHandsCloseRoundTheHandle) {
  // At each hand's height there is hand on every side of the handle, close to it.
  for (const char* name : {"HandsBare", "HandsGlove", "HandsMitt", "HandsMetal", "HandsCrystal"}) {
    SCOPED_TRACE(name);
    const MeshData hands = *ProceduralMeshes::Build(name);
    // With the 0.03 reach used below, the bands are 0.03 to 0.09 and 0.118 to 0.178. They do not
    // overlap, so the vertices of one hand cannot pass for the other.
    for (const float height : {0.06f, 0.148f}) {
      int sides = 0;
      for (int quarter = 0; quarter < 4; ++quarter) {
        bool covered = false;
        for (const MeshVertex& v : hands.Vertices) {
          const float off = std::hypot(v.Position.x, v.Position.z);
          // Turns the direction round the y axis into a quarter number. Equal positive x and z
          // give 45 degrees, plus 180 is 225, and 225 / 90 = 2.5 falls in quarter 2. An angle of
          // exactly 180 gives 4, which the mask with 3 below wraps to quarter 0.
          const int at = static_cast<int>(
              std::floor((std::atan2(v.Position.z, v.Position.x) + 3.1415927f) / 1.5707964f));
          // The distance from the axis must lie between 0.0175 and 0.06, so vertices too near the
          // middle or too far out do not count as closing round the handle.
          covered = covered || (std::fabs(v.Position.y - height) < 0.03f && off > 0.0175f &&
                                off < 0.06f && (at & 3) == quarter);
        }
        sides += covered ? 1 : 0;
      }
      EXPECT_EQ(sides, 4) << "at " << height;
    }
  }
}

}  // namespace
}  // namespace klonkeroo::test
