// Physics drawing: the solver's shapes as lines, triggers and solids in their own colours,
// sleeping bodies greyed, joints, contacts, and the bones of the figure looked at.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/devtools/LineProjection.h"
#include "tests/devtools/DevToolsFixture.h"

namespace klonkeroo::test {
namespace {

bool Near(const Vector3& a, const Vector3& b, float tolerance) {
  return (a - b).Magnitude() <= tolerance;
}

std::size_t Count(const std::vector<DebugLine>& lines, const Color& tint) {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const DebugLine& l) { return l.Tint == tint; }));
}

// Lines of `tint` with an end within `radius` of `centre`.
std::size_t CountNear(const std::vector<DebugLine>& lines, const Color& tint, const Vector3& centre,
                      float radius) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const DebugLine& l) {
        return l.Tint == tint && (Near(l.From, centre, radius) || Near(l.To, centre, radius));
      }));
}

TEST_F(DevToolsTest, TriggersAndSolidsAreDrawnApartAndTheSelectedFiguresBonesStandOut) {
  ASSERT_TRUE(Open("Level"));
  Frames(2);
  const std::vector<DebugLine> lines = Tools().PhysicsLines();
  // The sensor (a 1 m trigger box at 4, 1, 0) in the trigger colour, the floor as a solid.
  EXPECT_GT(CountNear(lines, PhysicsDebugColors::Trigger, {4, 1, 0}, 0.9f), 0u);
  EXPECT_EQ(CountNear(lines, PhysicsDebugColors::Solid, {4, 1, 0}, 0.9f), 0u);
  EXPECT_GT(CountNear(lines, PhysicsDebugColors::Solid, {10, 0, 10}, 0.01f), 0u);
  EXPECT_GT(Count(lines, PhysicsDebugColors::Joint), 0u);
  EXPECT_EQ(Count(lines, PhysicsDebugColors::Bone), 0u);

  Tools().Select(&Object("Figure"));
  const std::vector<DebugLine> bones = Tools().PhysicsLines();
  const Vector3 torso = Object("Figure/Torso").GetTransform().Position();
  const Vector3 head = Object("Figure/Head").GetTransform().Position();
  EXPECT_GT(CountNear(bones, PhysicsDebugColors::Bone, torso, 0.95f), 0u);
  EXPECT_GT(CountNear(bones, PhysicsDebugColors::Bone, head, 0.5f), 0u);
  // The ball is no bone of the figure.
  EXPECT_EQ(CountNear(bones, PhysicsDebugColors::Bone, {-3, 0.3f, 0}, 0.5f), 0u);
}

TEST_F(DevToolsTest, ContactsShowAndABodyAtRestIsDrawnAsleep) {
  ASSERT_TRUE(Open("Level"));
  const Vector3 ball{-3, 0.3f, 0};
  std::vector<DebugLine> lines;
  bool touching = false, asleep = false;
  for (int frame = 0; frame < 900 && !(touching && asleep); ++frame) {
    Frames(1);
    lines = Tools().PhysicsLines();
    touching = touching || CountNear(lines, PhysicsDebugColors::Contact, {-3, 0, 0}, 0.3f) > 0;
    asleep = CountNear(lines, PhysicsDebugColors::Sleeping,
                       Object("Ball").GetTransform().Position(), 0.35f) > 0;
  }
  EXPECT_TRUE(touching) << "no contact point under the ball";
  EXPECT_TRUE(asleep) << "the ball at rest was never drawn asleep";
  EXPECT_TRUE(Near(Object("Ball").GetTransform().Position(), ball, 0.05f));
  // Only asked-for kinds are drawn.
  Tools().PhysicsOptions().Colliders = false;
  Tools().PhysicsOptions().Joints = false;
  Tools().PhysicsOptions().Contacts = false;
  EXPECT_TRUE(Tools().PhysicsLines().empty());
}

TEST(LineProjection, LinesBehindTheCameraAreCutAtItsNearPlane) {
  CameraView view;
  view.ScreenWidth = 200;
  view.ScreenHeight = 100;
  view.Near = 0.5f;
  // Straight ahead, 10 m away, across the middle of the screen.
  const std::vector<ScreenLine> ahead =
      ProjectLines(view, {{{-1, 0, 10}, {1, 0, 10}, Color::White()}});
  ASSERT_EQ(ahead.size(), 1u);
  EXPECT_NEAR(ahead[0].Y0, 50.0f, 0.01f);
  EXPECT_LT(ahead[0].X0, 100.0f);
  EXPECT_GT(ahead[0].X1, 100.0f);
  // Wholly behind: nothing; half behind: cut, so both ends are finite and on the near side.
  EXPECT_TRUE(ProjectLines(view, {{{0, 0, -2}, {0, 1, -1}, Color::White()}}).empty());
  const std::vector<ScreenLine> cut = ProjectLines(view, {{{0, 1, -5}, {0, 1, 5}, Color::White()}});
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_TRUE(std::isfinite(cut[0].Y0) && std::isfinite(cut[0].Y1));
  // Above the middle (screen rows count down from the top).
  EXPECT_LT(cut[0].Y1, 50.0f);
}

}  // namespace
}  // namespace klonkeroo::test
