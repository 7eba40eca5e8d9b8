// A UI element kept over a point of the world: where it lands on its canvas, following the
// target, hiding while the point is behind the camera, and a target that is gone.

#include <gtest/gtest.h>

#include <optional>

#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/WorldAnchor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "tests/enemies/EnemiesFixture.h"

namespace klonkeroo {
namespace {

using test::CaseName;
using test::PrintTo;

// A landscape screen on a portrait canvas: the canvas is scaled down and letterboxed, so canvas
// units, screen pixels and the offset all differ.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
const Vector3 kHead(0, 0.5f, 0);

class Anchor : public test::EnemiesTest {
 protected:
  Anchor()
      : camera(Make("Camera").AddComponent<Camera>()),
        enemy(Make("Enemy").GetTransform()),
        canvas(Make("Canvas")) {
    engine.SetScreenSize(kWidth, kHeight);
    camera.GetTransform().SetPosition({0, 1, -2});
    camera.GetTransform().SetEulerAngles({10, 15, 0});
    enemy.SetPosition({1.5f, 0.5f, 8});
    canvas.AddComponent<Canvas>();
  }

  // An element under `parent` with the anchor on it.
  WorldAnchor& Anchored(GameObject& parent, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& element = Make("Bar", &parent.GetTransform());
    RectTransform& rect = element.AddComponent<RectTransform>();
    rect.Pivot = pivot;
    rect.SizeDelta = {200, 40};
    WorldAnchor& anchor = element.AddComponent<WorldAnchor>();
    anchor.Target = &enemy;
    anchor.Offset = kHead;
    return anchor;
  }

  // Where the element's pivot is on the screen, in pixels.
  static Vector2 PivotOnScreen(const WorldAnchor& anchor) {
    const GameObject& element = anchor.GetGameObject();
    const std::optional<UiRect> rect = UiLayout::ScreenRect(element, kWidth, kHeight);
    EXPECT_TRUE(rect.has_value());
    if (!rect) return {};
    const Vector2 pivot = element.GetComponent<RectTransform>()->Pivot;
    return {rect->Min.x + rect->Size.x * pivot.x, rect->Min.y + rect->Size.y * pivot.y};
  }

  Vector2 Projected() const {
    const Vector3 screen = WorldToScreenPoint(camera, enemy.Position() + kHead);
    return {screen.x, screen.y};
  }

  Camera& camera;
  Transform& enemy;
  GameObject& canvas;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

struct Nesting {
  const char* Name;
  // The parent between the canvas and the element: its anchors, position and scale.
  Vector2 ParentAnchor;
  Vector2 ParentPosition;
  Vector3 ParentScale;
  Vector2 Pivot;
};

class AnchorNesting : public Anchor, public testing::WithParamInterface<Nesting> {};

TEST_P(AnchorNesting, PutsThePivotOnTheProjectedPoint) {
  const Nesting& n = GetParam();
  GameObject& group = Make("Group", &canvas.GetTransform());
  RectTransform& groupRect = group.AddComponent<RectTransform>();
  groupRect.AnchorMin = groupRect.AnchorMax = n.ParentAnchor;
  groupRect.AnchoredPosition = n.ParentPosition;
  groupRect.SizeDelta = {300, 300};
  group.GetTransform().SetLocalScale(n.ParentScale);
  WorldAnchor& anchor = Anchored(group, n.Pivot);
  Frames(1);

  ExpectNear(PivotOnScreen(anchor), Projected());
  // The same spot through the canvas mapping, in canvas units.
  const CanvasMapping mapping = canvas.GetComponent<Canvas>()->Mapping(kWidth, kHeight);
  const std::optional<UiRect> onCanvas = UiLayout::CanvasRect(anchor.GetGameObject());
  ASSERT_TRUE(onCanvas.has_value());
  const Vector2 expected = mapping.ToCanvas(Projected());
  EXPECT_NEAR(onCanvas->Min.x + onCanvas->Size.x * n.Pivot.x, expected.x, 0.05f);
  EXPECT_NEAR(onCanvas->Min.y + onCanvas->Size.y * n.Pivot.y, expected.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, AnchorNesting,
    testing::Values(Nesting{"Centred", {0.5f, 0.5f}, {0, 0}, {1, 1, 1}, {0.5f, 0.5f}},
                    Nesting{"CornerParentLowPivot", {0, 0}, {120, 340}, {1, 1, 1}, {0, 0}},
                    Nesting{"ScaledParent", {1, 1}, {-50, -80}, {2, 0.5f, 1}, {0.5f, 0}}),
    CaseName{});

TEST_F(Anchor, FollowsTheTargetFrameByFrame) {
  WorldAnchor& anchor = Anchored(canvas);
  Frames(1);
  const Vector2 before = PivotOnScreen(anchor);
  enemy.SetPosition({-2, 1, 12});
  Frames(1);
  ASSERT_GT(std::abs(PivotOnScreen(anchor).x - before.x), 10.0f);
  ExpectNear(PivotOnScreen(anchor), Projected());
}

TEST_F(Anchor, HidesBehindTheCameraAndComesBackAtItsScale) {
  WorldAnchor& anchor = Anchored(canvas);
  Transform& element = anchor.GetTransform();
  element.SetLocalScale({1.5f, 1.5f, 1});
  Frames(1);
  const Vector2 shown = PivotOnScreen(anchor);

  enemy.SetPosition({0, 1, -10});
  Frames(1);
  EXPECT_TRUE(anchor.HiddenBehindCamera());
  EXPECT_EQ(element.LocalScale(), Vector3::Zero());
  // Left where it was rather than at the mirrored point.
  ExpectNear(PivotOnScreen(anchor), shown);
  Frames(2);
  EXPECT_EQ(element.LocalScale(), Vector3::Zero());

  enemy.SetPosition({1, 0, 6});
  Frames(1);
  EXPECT_FALSE(anchor.HiddenBehindCamera());
  EXPECT_EQ(element.LocalScale(), Vector3(1.5f, 1.5f, 1));
  ExpectNear(PivotOnScreen(anchor), Projected());
}

TEST_F(Anchor, CanBeToldToStayShownBehindTheCamera) {
  WorldAnchor& anchor = Anchored(canvas);
  anchor.HideBehindCamera = false;
  enemy.SetPosition({0, 1, -10});
  Frames(1);
  EXPECT_FALSE(anchor.HiddenBehindCamera());
  EXPECT_EQ(anchor.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(Anchor, HidesWhileTheTargetIsFartherThanItsReach) {
  WorldAnchor& anchor = Anchored(canvas);
  Transform& element = anchor.GetTransform();
  element.SetLocalScale({1.5f, 1.5f, 1});
  // The head starts about 10 m from the camera, in view.
  anchor.HideFartherThan = 8.0f;
  Frames(1);
  EXPECT_TRUE(anchor.HiddenFarAway());
  EXPECT_FALSE(anchor.HiddenBehindCamera());
  EXPECT_EQ(element.LocalScale(), Vector3::Zero());

  enemy.SetPosition({0.5f, 0.5f, 3});
  Frames(1);
  EXPECT_FALSE(anchor.HiddenFarAway());
  EXPECT_EQ(element.LocalScale(), Vector3(1.5f, 1.5f, 1));
  ExpectNear(PivotOnScreen(anchor), Projected());

  // Beyond reach and behind the camera at once: behind the camera is what hides it.
  enemy.SetPosition({0, 1, -20});
  Frames(1);
  EXPECT_TRUE(anchor.HiddenBehindCamera());
  EXPECT_FALSE(anchor.HiddenFarAway());
}

TEST_F(Anchor, StaysWhereItIsWhenTheTargetIsDestroyed) {
  WorldAnchor& anchor = Anchored(canvas);
  Frames(1);
  const Vector2 placed = PivotOnScreen(anchor);
  // Destruction lands at the end of the frame.
  world.Destroy(enemy.GetGameObject());
  Frames(1);
  camera.GetTransform().SetPosition({5, 5, -5});
  Frames(2);
  ExpectNear(PivotOnScreen(anchor), placed);
  EXPECT_FALSE(anchor.HiddenBehindCamera());
}

}  // namespace
}  // namespace klonkeroo
