// Ribbons behind moving objects: the points they record, the strip's breadth and fade, and the
// frame showing it where the object has been.

#include <gtest/gtest.h>

#include "platform/render/TrailRenderer.h"
#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr double kDt = 1.0 / 60.0;

TEST_F(RenderTest, ATrailFollowsItsObjectAndForgetsPointsOlderThanItsTime) {
  GameObject& rocket = world.CreateObject("Rocket");
  auto& trail = rocket.AddComponent<TrailRenderer>();
  trail.Time = 0.25f;
  trail.MinVertexDistance = 0.1f;
  for (int i = 0; i < 12; ++i) {
    rocket.GetTransform().SetPosition({0.2f * static_cast<float>(i), 0, 5});
    engine.Frame(kDt);
  }
  ASSERT_GE(trail.Points().size(), 2u);
  // The head is where the object is now; the oldest point is no older than the trail's time.
  EXPECT_NEAR(trail.Points().back().Position.x, 2.2f, 1e-4f);
  EXPECT_LE(static_cast<float>(trail.Points().size()), 0.25f / static_cast<float>(kDt) + 2.0f);
  EXPECT_GT(trail.Points().front().Position.x, 2.2f - 0.2f * 17.0f);
  // Standing still, the ribbon shrinks away to nothing; switched off, nothing is recorded.
  for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  EXPECT_LE(trail.Points().size(), 2u);
  trail.Emitting = false;
  for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  EXPECT_TRUE(trail.Points().empty());
}

TEST_F(RenderTest, ATrailStripFacesTheViewerNarrowsAndFadesTowardsItsEnd) {
  GameObject& ball = world.CreateObject("Ball");
  auto& trail = ball.AddComponent<TrailRenderer>();
  trail.Time = 1.0f;
  trail.StartWidth = 0.4f;
  trail.EndWidth = 0.0f;
  trail.StartColor = {1, 0, 0, 1};
  trail.EndColor = {0, 0, 1, 0};
  for (int i = 0; i < 30; ++i) {
    ball.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0, 5});
    engine.Frame(kDt);
  }
  const auto ribbon = trail.Ribbon(Vector3{1.5f, 0, 0});
  ASSERT_EQ(ribbon.size(), trail.Points().size());
  const auto& head = ribbon.back();
  const auto& tail = ribbon.front();
  // Flying along x and seen from -z, the strip spreads along y: across the path, facing the viewer.
  EXPECT_NEAR((head.Right - head.Left).Magnitude(), 0.4f, 0.02f);
  EXPECT_NEAR((head.Right - head.Left).Normalized().x, 0.0f, 1e-3f);
  EXPECT_NEAR((head.Right - head.Left).Normalized().z, 0.0f, 0.05f);
  EXPECT_LT((tail.Right - tail.Left).Magnitude(), (head.Right - head.Left).Magnitude());
  EXPECT_GT(head.Color.a, tail.Color.a);
  EXPECT_GT(head.Color.r, tail.Color.r);
  EXPECT_GT(tail.Color.b, head.Color.b);
}

TEST_F(RenderTest, TheFrameShowsATrailWhereItsObjectWent) {
  MakeSettings(kWhite, kBlack, kBlack);
  MakeCamera();
  GameObject& rocket = world.CreateObject("Rocket");
  auto& trail = rocket.AddComponent<TrailRenderer>();
  trail.Time = 2.0f;
  trail.StartWidth = 0.3f;
  trail.EndWidth = 0.3f;
  trail.StartColor = kCyan;
  trail.EndColor = kCyan;
  // Across the lower half of the view, from left to the middle.
  for (int i = 0; i <= 20; ++i) {
    rocket.GetTransform().SetPosition({-1.2f + 0.06f * static_cast<float>(i), -1.0f, 5});
    engine.Frame(kDt);
  }
  Draw();
  int lit = 0, above = 0;
  for (int y = 0; y < height; ++y) {
    const int row = CountInRow(y, kCyan);
    if (y > height / 2) above += row;
    lit += row;
  }
  EXPECT_GT(lit, 20) << "the strip shows";
  EXPECT_EQ(above, 0) << "only below the middle, where the object went";
  trail.SetEnabled(false);
  Draw();
  int after = 0;
  for (int y = 0; y < height; ++y) after += CountInRow(y, kCyan);
  EXPECT_EQ(after, 0) << "a disabled trail is not drawn";
}

}  // namespace
}  // namespace klonkeroo::test
