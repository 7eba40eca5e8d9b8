// A frame shades each pixel about once: near meshes go first, so the depth test turns away what
// they hide, and see-through touch areas of the UI are not drawn at all. Counted with an
// occlusion query (fragments that passed the depth test) over the whole frame.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/objects/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

// Flat meshes (the quad, the plane turned to face the camera) have one layer, so a pixel they
// cover needs one fragment; closed meshes are drawn two-sided and would need two.
struct Placed {
  const char* Mesh;
  float Distance;  // ahead of the camera
  float Scale;
};

struct OverdrawCase {
  std::string Name;
  std::vector<Placed> Meshes;  // in the order they are made, which is the order they are gathered
  bool ScreenFillingTouchArea = false;
};

void PrintTo(const OverdrawCase& tested, std::ostream* out) {
  *out << tested.Name;
}

// The fragments that passed the depth test while `draw` drew one frame.
template <class DrawFrame>
GLuint64 SamplesPassed(DrawFrame&& draw) {
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  draw();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 samples = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
  glDeleteQueries(1, &query);
  return samples;
}

class Overdraw : public RenderTest, public testing::WithParamInterface<OverdrawCase> {
 protected:
  double FragmentsPerPixel() {
    return static_cast<double>(SamplesPassed([&] { Draw(); })) / (width * height);
  }
};

TEST_P(Overdraw, AScreenCoveredByTheNearestMeshIsShadedAboutOnce) {
  MakeCamera();
  for (const Placed& placed : GetParam().Meshes) {
    GameObject& mesh = MakeMesh(placed.Mesh, {0, 0, placed.Distance}, {0.8f, 0.2f, 0.2f, 1},
                                {placed.Scale, placed.Scale, placed.Scale});
    if (std::string(placed.Mesh) == "Plane") mesh.GetTransform().SetEulerAngles({90, 0, 0});
  }
  if (GetParam().ScreenFillingTouchArea) {
    CanvasRect({540, 960}, {1080, 1920}).AddComponent<Image>().Color = {1, 1, 1, 0};
  }
  Draw();  // the first frame also paints the sky's picture, which the frames after copy
  EXPECT_LE(FragmentsPerPixel(), 1.05);
}

// The sky's gradient is painted once and copied under the frames after: they shade no pixel for
// it, and it follows its colours when they change.
TEST_F(RenderTest, TheSkyIsPaintedOnceAndFollowsItsColours) {
  RenderSettings& settings =
      MakeSettings({1, 1, 1, 1}, {0.2f, 0.4f, 1.0f, 1}, {1.0f, 0.6f, 0.2f, 1});
  MakeCamera();
  Draw();
  EXPECT_EQ(SamplesPassed([&] { Draw(); }), 0u);
  EXPECT_TRUE(Pixel(width / 2, height - 1).Near({0.2f, 0.4f, 1.0f, 1}, 10));
  EXPECT_TRUE(Pixel(width / 2, 0).Near({1.0f, 0.6f, 0.2f, 1}, 10));

  auto night = std::make_shared<Material>("Night");
  night->SetColor(RenderSettings::kSkyTop, {0, 0, 0.2f, 1});
  night->SetColor(RenderSettings::kSkyBottom, {0.3f, 0, 0.3f, 1});
  settings.Skybox = night;
  Draw();
  EXPECT_TRUE(Pixel(width / 2, height - 1).Near({0, 0, 0.2f, 1}, 10))
      << Pixel(width / 2, height - 1);
  EXPECT_TRUE(Pixel(width / 2, 0).Near({0.3f, 0, 0.3f, 1}, 10)) << Pixel(width / 2, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Overdraw,
    testing::Values(
        OverdrawCase{"FarQuadsMadeBeforeTheNearOne",
                     {{"Quad", 20, 30}, {"Quad", 14, 20}, {"Quad", 8, 12}, {"Quad", 3, 5}}},
        // The plane's mesh comes before the quad's in the renderer's list of meshes.
        OverdrawCase{"AFarMeshKindBeforeANearOne", {{"Plane", 12, 3}, {"Quad", 3, 5}}},
        OverdrawCase{"AnInvisibleTouchAreaOverTheWholeScreen", {{"Quad", 3, 5}}, true}),
    CaseName{});

}  // namespace
}  // namespace klonkeroo::test
