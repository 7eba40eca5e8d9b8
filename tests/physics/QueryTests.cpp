// Rays, closest points and taps on colliders.

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scenes/TypeRegistry.h"
#include "tests/physics/PhysicsFixture.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;

// Crates keep the collider's default size, a cube 1 m wide, so a crate at z = 5 has its near face
// at 4.5. The distances in the tests below rest on that.
class Queries : public PhysicsTest {
 protected:
  GameObject& Crate(const std::string& name, const Vector3& at, bool trigger = false) {
    GameObject& crate = Make(name, at);
    crate.AddComponent<BoxCollider>().IsTrigger = trigger;
    return crate;
  }
};

TEST_F(Queries, ARayHitsTheNearestColliderAtItsFace) {
  // The far crate is made first, so returning the first collider created would fail the test.
  Crate("Far", {0, 0, 10});
  Crate("Near", {0, 0, 5});
  // The direction has length 2 on purpose: the distance must still come out as 5 - 0.5 = 4.5 m,
  // not as 2.25 multiples of the direction.
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->HitCollider->GetGameObject().Name(), "Near");
  EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->Point.z, 4.5f, 1e-3f);
  // The normal points out of the face that was hit, back towards the ray's origin.
  EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-4f);
}

TEST_F(Queries, ARaySeesTriggersOnlyWhenAskedAndOnlyItsLayers) {
  Crate("Zone", {0, 0, 3}, true);
  GameObject& wall = Crate("Wall", {0, 0, 6});
  wall.SetLayer(kEnemyParts);
  // The zone's face at 2.5 is nearer than the wall's at 5.5, but a trigger is passed over unless
  // the call asks for triggers.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->HitCollider->GetGameObject().Name(), "Wall");
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggers::Collide)
                ->HitCollider->GetGameObject()
                .Name(),
            "Zone");
  // The mask holds layer 0 alone. The wall is on another layer and the zone, though on layer 0, is
  // a trigger, so nothing is left to hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 0));
  // The wall's face is 5.5 m away, just past the 5 m limit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
}

// No frame runs between the changes and the rays, so a query has to see the new state without
// waiting for a physics step.
TEST_F(Queries, ARaySeesAColliderMovedOrEnabledThisFrame) {
  GameObject& crate = Crate("Crate", {0, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  crate.GetTransform().SetPosition({0, 10, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Disabled before it moves back into the ray's path, so the miss that follows can only come from
  // the disabled collider.
  crate.GetComponent<BoxCollider>()->SetEnabled(false);
  crate.GetTransform().SetPosition({0, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  crate.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Queries, ARayNamesTheChildColliderOfACompoundBody) {
  GameObject& enemy = Make("Enemy", {0, 0, 5});
  // The only body is on the parent. The children carry just colliders, which attach to it, yet a
  // hit must still name the child.
  AddBody(enemy, true);
  GameObject& head = Make("Head", {0, 1, 5}, &enemy.GetTransform());
  head.GetTransform().SetPosition({0, 1, 5});
  head.AddComponent<SphereCollider>().Radius = 0.2f;
  GameObject& chest = Make("Chest", {0, 0, 5}, &enemy.GetTransform());
  chest.GetTransform().SetPosition({0, 0, 5});
  chest.AddComponent<BoxCollider>().Size = {0.4f, 0.6f, 0.3f};
  // The two rays cannot be confused: the chest reaches up to y = 0.3 and the head starts at 0.8.
  EXPECT_EQ(Physics::Raycast({0, 1, 0}, {0, 0, 1})->HitCollider->GetGameObject().Name(), "Head");
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->HitCollider->GetGameObject().Name(), "Chest");
  EXPECT_EQ(head.GetComponent<SphereCollider>()->AttachedRigidbody(),
            enemy.GetComponent<Rigidbody>());
}

// One row of the table; Point and Expected are both in world space.
struct ClosestCase {
  const char* Name;
  ColliderShape::Kind Kind;
  Vector3 Point;
  Vector3 Expected;
};

class ClosestPoints : public Queries, public testing::WithParamInterface<ClosestCase> {};

// Each shape sits at (1, 2, 3), its object turned 90 degrees about y and scaled by 2: a unit
// box becomes 2 m wide; a capsule of radius 0.25 and height 1 along x lies along world -z.
TEST_P(ClosestPoints, LieOnTheScaledTurnedShape) {
  const ClosestCase& c = GetParam();
  GameObject& object = Make("Shape", {1, 2, 3});
  object.GetTransform().SetEulerAngles({0, 90, 0});
  object.GetTransform().SetLocalScale({2, 2, 2});
  Collider* collider = nullptr;
  if (c.Kind == ColliderShape::Kind::Sphere) collider = &object.AddComponent<SphereCollider>();
  if (c.Kind == ColliderShape::Kind::Box) collider = &object.AddComponent<BoxCollider>();
  if (c.Kind == ColliderShape::Kind::Capsule) {
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.Radius = 0.25f;
    // The height includes the round ends: 1 - 2 * 0.25 leaves a segment of 0.5, which the scale of
    // 2 makes 1 m long.
    capsule.Height = 1.0f;
    capsule.Direction = CapsuleDirection::X;
    collider = &capsule;
  }
  const Vector3 p = collider->ClosestPoint(c.Point);
  EXPECT_NEAR(p.x, c.Expected.x, 1e-4f);
  EXPECT_NEAR(p.y, c.Expected.y, 1e-4f);
  EXPECT_NEAR(p.z, c.Expected.z, 1e-4f);
}

// In BoxFace only z is out of range, so it alone clamps, to 3 - 1 = 2. CapsuleSide lies beside the
// segment, so z stays 3.2 and x comes in to 1 + 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, ClosestPoints,
    testing::Values(
        // Radius 0.5 scaled to 1: the point 4 m above the centre comes down to 1 m above it.
        ClosestCase{"SphereAbove", ColliderShape::Kind::Sphere, {1, 6, 3}, {1, 3, 3}},
        // A point inside is its own closest point.
        ClosestCase{"SphereInside", ColliderShape::Kind::Sphere, {1.2f, 2, 3}, {1.2f, 2, 3}},
        // The box spans 1 m each way: a corner region clamps on all three axes.
        ClosestCase{"BoxCorner", ColliderShape::Kind::Box, {5, 5, 5}, {2, 3, 4}},
        ClosestCase{"BoxFace", ColliderShape::Kind::Box, {1.5f, 2, -7}, {1.5f, 2, 2}},
        // The capsule's segment runs z 2.5..3.5 (turned x axis), its radius 0.5.
        ClosestCase{"CapsuleEnd", ColliderShape::Kind::Capsule, {1, 2, 10}, {1, 2, 4}},
        ClosestCase{"CapsuleSide", ColliderShape::Kind::Capsule, {4, 2, 3.2f}, {1.5f, 2, 3.2f}}),
    CaseName{});

TEST_F(Queries, ATapReachesTheObjectOfTheNearestColliderTriggersIncluded) {
  GameObject& zone = Crate("Zone", {0, 0, 3}, true);
  GameObject& wall = Crate("Wall", {2, 0, 6});
  Record(zone, "Zone");
  Record(wall, "Wall");
  // A camera at the origin looking along +z; each pixel of x moves the ray 1 cm sideways.
  engine.GetInput().SetColliderPicker(
      MakeColliderPicker(*physics, [](Vector2 screen) -> std::optional<Ray> {
        if (screen.y < 0) return std::nullopt;
        return Ray{{screen.x * 0.01f, 0, 0}, {0, 0, 1}};
      }));
  // The four taps in turn: x = 0 meets the zone, 200 pixels is x = 2 and meets the wall, 500 is x
  // = 5 and misses both, and the negative y yields no ray at all.
  engine.GetInput().Queue({PointerInput::Kind::Tap, {0, 0}, nullptr});
  engine.GetInput().Queue({PointerInput::Kind::Tap, {200, 0}, nullptr});
  engine.GetInput().Queue({PointerInput::Kind::Tap, {500, 0}, nullptr});
  engine.GetInput().Queue({PointerInput::Kind::Tap, {0, -1}, nullptr});
  // Queued taps are delivered during the frame, in the order they were queued.
  Steps(1);
  EXPECT_THAT(log, ElementsAre("Zone:Tap", "Wall:Tap"));
  // Without a physics world the installed picker finds nothing rather than a freed world.
  physics.reset();
  log.clear();
  engine.GetInput().Queue({PointerInput::Kind::Tap, {0, 0}, nullptr});
  Steps(1);
  EXPECT_THAT(log, ElementsAre());
}

TEST(PhysicsTypes, EveryShapeBodyAndJointIsRegisteredWithItsFields) {
  // This test has no fixture, so it registers the types itself. Registering must stand being
  // repeated, as every fixture in the same process does it too.
  RegisterPhysicsTypes();
  const TypeRegistry& registry = TypeRegistry::Global();
  for (const char* name :
       {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody", "CharacterJoint"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
  EXPECT_NE(registry.Find("BoxCollider")->FindField("Size"), nullptr);
  EXPECT_NE(registry.Find("BoxCollider")->FindField("IsTrigger"), nullptr);
  EXPECT_NE(registry.Find("CapsuleCollider")->FindField("Direction"), nullptr);
  EXPECT_NE(registry.Find("CharacterJoint")->FindField("ConnectedBody"), nullptr);
  // The base type can be looked up by name but has no Create, so no object can be given a bare
  // Collider.
  EXPECT_EQ(registry.Find("Collider")->Create, nullptr);
}

}  // namespace
}  // namespace klonkeroo::test
