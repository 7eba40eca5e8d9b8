// The camera's screen math on its own: round trips, known points, rays and the main camera.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/RenderTypes.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

// The one number fovOrSize fills both lens fields, so a case gives degrees for a perspective view
// and half the visible height for an orthographic one. The screen is fixed at 1080 x 1920, which
// the expected values below rely on: its centre is (540, 960) and its width is 0.5625 of its
// height.
CameraView View(Vector3 position, Vector3 euler, bool orthographic, float fovOrSize) {
  CameraView v;
  v.Position = position;
  v.Rotation = Quaternion::Euler(euler);
  v.Orthographic = orthographic;
  v.FieldOfView = fovOrSize;
  v.OrthographicSize = fovOrSize;
  v.ScreenWidth = 1080;
  v.ScreenHeight = 1920;
  return v;
}

// The tolerance holds for each axis on its own, so for screen points the same number covers pixels
// in x and y and distance in z.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct RoundTripCase {
  const char* Name;
  Vector3 Position;
  Vector3 Euler;
  bool Orthographic;
  float FovOrSize;
  Vector3 World;
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, WorldToScreenAndBackIsTheSamePoint) {
  const RoundTripCase& c = GetParam();
  const CameraView view = View(c.Position, c.Euler, c.Orthographic, c.FovOrSize);
  const Vector3 screen = view.WorldToScreenPoint(c.World);
  // The z of a screen point is its depth from the camera. The way back needs it, since x and y
  // alone name a whole line of points.
  EXPECT_GT(screen.z, 0.0f) << "the point is in front of the camera";
  ExpectNear(view.ScreenToWorldPoint(screen), c.World, 1e-3f);
  // And the ray through that screen point passes through the point.
  const Ray ray = view.ScreenPointToRay({screen.x, screen.y});
  // The unit length matters below: the dot product gives the distance along the ray only when the
  // direction has length one.
  EXPECT_NEAR(ray.Direction.Magnitude(), 1.0f, 1e-5f);
  // Splits the way to the point into a part along the ray and a remainder at right angles to it.
  // The length of the remainder is how far the ray misses the point.
  const Vector3 toPoint = c.World - ray.Origin;
  const Vector3 along = ray.Direction * Vector3::Dot(toPoint, ray.Direction);
  EXPECT_LT((toPoint - along).Magnitude(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Render, RoundTripTest,
    testing::Values(RoundTripCase{"AtOriginAhead", {0, 0, 0}, {0, 0, 0}, false, 60, {0, 0, 5}},
                    RoundTripCase{"OffCentre", {0, 0, 0}, {0, 0, 0}, false, 60, {1, -2, 7}},
                    RoundTripCase{"PitchedDown", {0, 5, -5}, {30, 0, 0}, false, 45, {0, 0, 3}},
                    RoundTripCase{"YawedRight", {2, 1, 0}, {0, 90, 0}, false, 70, {10, 2, 1}},
                    RoundTripCase{"Rolled", {0, 0, 0}, {0, 0, 25}, false, 60, {1, 1, 4}},
                    RoundTripCase{"Orthographic", {0, 0, -10}, {0, 0, 0}, true, 5, {3, -4, 2}},
                    RoundTripCase{
                        "OrthographicTurned", {0, 10, 0}, {90, 0, 0}, true, 8, {2, 0, 3}}),
    CaseName());

struct KnownPointCase {
  const char* Name;
  CameraView View;
  Vector3 World;
  Vector3 Screen;
};

class KnownPointTest : public testing::TestWithParam<KnownPointCase> {};

TEST_P(KnownPointTest, LandsWhereTheLensPutsIt) {
  const KnownPointCase& c = GetParam();
  ExpectNear(c.View.WorldToScreenPoint(c.World), c.Screen, 0.05f);
}

// Half of the 60 degree vertical field of view. At depth 5 the top edge of the view is 5 * 0.577 =
// 2.89 up, and the right edge is 2.89 * 0.5625 = 1.62 across.
const float kTan30 = std::tan(30.0f * 3.14159265f / 180.0f);

// A yaw of 90 turns the view from +z to +x, and a pitch of 90 turns it to -y, so both points lie
// straight ahead and only their distance shows in z. With orthographic size 2 the half width is 2
// * 0.5625 = 1.125, and the depth of 9 does not shift x or y.
INSTANTIATE_TEST_SUITE_P(
    Render, KnownPointTest,
    testing::Values(
        KnownPointCase{"AheadIsTheCentre", View({}, {}, false, 60), {0, 0, 5}, {540, 960, 5}},
        KnownPointCase{"TopEdge", View({}, {}, false, 60), {0, 5 * kTan30, 5}, {540, 1920, 5}},
        KnownPointCase{
            "RightEdge", View({}, {}, false, 60), {5 * kTan30 * 1080 / 1920, 0, 5}, {1080, 960, 5}},
        KnownPointCase{
            "YawRightLooksAlongX", View({}, {0, 90, 0}, false, 60), {7, 0, 0}, {540, 960, 7}},
        KnownPointCase{
            "PitchDownLooksDown", View({}, {90, 0, 0}, false, 60), {0, -3, 0}, {540, 960, 3}},
        KnownPointCase{"OrthographicBottomLeft",
                       View({}, {}, true, 2),
                       {-2 * 1080.0f / 1920, -2, 9},
                       {0, 0, 9}}),
    CaseName());

TEST(RenderCameraMath, ScreenPointToRayFromTheCentreRunsAlongTheView) {
  const CameraView view = View({1, 2, 3}, {0, 90, 0}, false, 60);
  const Ray ray = view.ScreenPointToRay({540, 960});
  ExpectNear(ray.Direction, {1, 0, 0}, 1e-4f);
  // A ray starts on the near plane, not at the camera itself; this view looks along +x, so Near is
  // added to x.
  ExpectNear(ray.Origin, {1 + view.Near, 2, 3}, 1e-4f);
  // Orthographic rays are parallel, from the point under the pixel.
  const CameraView flat = View({0, 0, 0}, {}, true, 2);
  const Ray corner = flat.ScreenPointToRay({1080, 1920});
  ExpectNear(corner.Direction, {0, 0, 1}, 1e-5f);
  ExpectNear(corner.Origin, {2 * 1080.0f / 1920, 2, flat.Near}, 1e-4f);
}

class MainCameraTest : public RenderTest {};

TEST_F(MainCameraTest, IsTheTaggedCameraElseTheFirstEnabledOne) {
  Camera& first = MakeCamera({0, 0, 0});
  Camera& second = MakeCamera({0, 0, 1});
  EXPECT_EQ(MainCamera(world), &first);
  second.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(MainCamera(world), &second);
  // A disabled camera loses its claim even though its object keeps the tag. Switching off the
  // object of the remaining camera rules that one out too, which leaves no camera and hence no
  // ray.
  second.SetEnabled(false);
  EXPECT_EQ(MainCamera(world), &first);
  first.GetGameObject().SetActive(false);
  EXPECT_EQ(MainCamera(world), nullptr);
  EXPECT_FALSE(MainCameraRay({0, 0}).has_value());
}

// The answer is kept between questions: each change that could alter it must be seen.
TEST_F(MainCameraTest, FollowsCamerasMadeDestroyedAndWokenBetweenQuestions) {
  Camera& first = MakeCamera({0, 0, 0});
  EXPECT_EQ(MainCamera(world), &first);
  Camera& tagged = MakeCamera({0, 0, 1});
  tagged.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(MainCamera(world), &tagged);
  world.Destroy(tagged.GetGameObject());
  // The question is asked only after the flush, so this pins the answer once the destruction has
  // been carried out, not between the two calls.
  world.FlushDestroyed();
  EXPECT_EQ(MainCamera(world), &first);
  first.SetEnabled(false);
  EXPECT_EQ(MainCamera(world), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(MainCamera(world), &first);
  // The tag is set while the object has no camera, so here it is the added component that must
  // change the answer, not the tag.
  GameObject& late = world.CreateObject("Late");
  late.SetTag("MainCamera");
  Camera& added = late.AddComponent<Camera>();
  EXPECT_EQ(MainCamera(world), &added);
  // Only the component goes; the tagged object stays and must not count without a camera.
  world.Destroy(added);
  world.FlushDestroyed();
  EXPECT_EQ(MainCamera(world), &first);
}

TEST_F(MainCameraTest, FreeFunctionsUseTheEngineScreen) {
  Camera& camera = MakeCamera({0, 0, 0});
  // The fixture's engine screen is the surface: 90 x 160.
  ExpectNear(WorldToScreenPoint(camera, {0, 0, 4}), {45, 80, 4}, 1e-3f);
  // The depth of 4 goes back in with the pixel, which makes this the exact reverse of the call
  // above.
  ExpectNear(ScreenToWorldPoint(camera, {45, 80, 4}), {0, 0, 4}, 1e-3f);
  const std::optional<Ray> ray = MainCameraRay({45, 80});
  ASSERT_TRUE(ray.has_value());
  ExpectNear(ray->Direction, {0, 0, 1}, 1e-4f);
}

}  // namespace
}  // namespace klonkeroo::test
