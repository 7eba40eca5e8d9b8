// Bodies move as Bullet says and the transforms follow: free fall against an independent
// model, landing, kinematic moves, re-parenting, child bones, velocities, flags and radius.

#include <cmath>
#include <functional>
#include <ostream>

#include "tests/physics/PhysicsFixture.h"

namespace klonkeroo::test {
namespace {

class Motion : public PhysicsTest {
 protected:
  GameObject& Ball(const std::string& name, const Vector3& at, float radius = 0.25f) {
    GameObject& ball = Make(name, at);
    ball.AddComponent<SphereCollider>().Radius = radius;
    AddBody(ball, false);
    return ball;
  }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Motion, AFallingBallFollowsFreeFallThenRestsOnTheFloor) {
  CreateFloor();
  GameObject& ball = Ball("Ball", {0, 5, 0});
  for (int step = 1; step <= 30; ++step) {
    Steps(1);
    const double t = step * static_cast<double>(kStep);
    // y = y0 - g t^2 / 2; a first-order integrator may lag by g t dt / 2 at most.
    const double model = 5.0 - 0.5 * kGravity * t * t;
    EXPECT_NEAR(ball.GetTransform().Position().y, model, 0.5 * kGravity * t * kStep + 1e-4) << step;
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity.y, -kGravity * t, 1e-3) << step;
  }
  Simulate(3.0f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.01f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST_F(Motion, TheFirstCollisionReportsTheImpactSpeedAndAnUpwardContact) {
  GameObject& floor = CreateFloor();
  HookRecorder& recorder = Record(floor, "Floor");
  GameObject& ball = Ball("Ball", {0, 2, 0});
  HookRecorder& ballRecorder = Record(ball, "Ball");
  Simulate(2.0f);
  ASSERT_EQ(Count("Ball:CollisionEnter(Floor)"), 1);
  ASSERT_EQ(recorder.Collisions.size(), 1u);
  const Collision& hit = ballRecorder.Collisions[0];
  ASSERT_FALSE(hit.Contacts.empty());
  // Falling 1.75 m: about sqrt(2 g h) downwards, give or take a step of gravity.
  const float impact = std::sqrt(2 * kGravity * 1.75f);
  EXPECT_NEAR(hit.RelativeVelocity.y, -impact, kGravity * kStep * 2);
  EXPECT_NEAR(hit.Contacts[0].Normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.Contacts[0].Point.y, 0.0f, 0.05f);
  EXPECT_NEAR(recorder.Collisions[0].Contacts[0].Normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(hit.OtherObject, &floor);
}

TEST_F(Motion, AKinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
  GameObject& pusher = Make("Pusher", {-2, 0.5f, 0});
  pusher.AddComponent<BoxCollider>();
  Rigidbody& body = AddBody(pusher, true);
  GameObject& ball = Ball("Ball", {0, 0.5f, 0});
  ball.GetComponent<Rigidbody>()->UseGravity = false;
  for (int i = 1; i <= 64; ++i) {
    body.MovePosition({-2 + 2.0f * kStep * static_cast<float>(i), 0.5f, 0});
    Steps(1);
  }
  // It went where it was told, at the speed of the move, and gravity left it alone.
  ExpectNear(pusher.GetTransform().Position(), {0, 0.5f, 0}, 1e-5f);
  ExpectNear(body.Velocity, {2, 0, 0}, 1e-3f);
  EXPECT_GT(ball.GetTransform().Position().x, 0.5f);
}

TEST_F(Motion, ReparentingADynamicBodyKeepsItsWorldPoseAndItsFall) {
  GameObject& ball = Ball("Ball", {1, 10, 2});
  GameObject& holder = Make("Holder", {3, 1, -2});
  holder.GetTransform().SetEulerAngles({0, 90, 30});
  holder.GetTransform().SetLocalScale({2, 2, 2});
  Steps(8);
  const Vector3 before = ball.GetTransform().Position();
  const float speed = ball.GetComponent<Rigidbody>()->Velocity.y;
  ball.GetTransform().SetParent(&holder.GetTransform(), true);
  ExpectNear(ball.GetTransform().Position(), before, 1e-4f);
  Steps(1);
  const float fall = (speed - kGravity * kStep) * kStep;
  ExpectNear(ball.GetTransform().Position(), before + Vector3{0, fall, 0}, 1e-3f);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity.y, speed - kGravity * kStep, 1e-3f);
}

TEST_F(Motion, AChildBoneWritesItsWorldPoseThroughItsFallingParent) {
  GameObject& parent = Ball("Parent", {0, 20, 0});
  parent.GetTransform().SetEulerAngles({0, 45, 0});
  GameObject& child = Make("Child", {3, 10, 0}, &parent.GetTransform());
  child.GetTransform().SetPosition({3, 10, 0});
  child.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(child, false, false);
  Simulate(1.0f);
  // The parent fell; the weightless child stayed where it was in the world.
  EXPECT_LT(parent.GetTransform().Position().y, 16.0f);
  ExpectNear(child.GetTransform().Position(), {3, 10, 0}, 1e-3f);
  const Vector3 local = parent.GetTransform().InverseTransformPoint({3, 10, 0});
  ExpectNear(child.GetTransform().LocalPosition(), local, 1e-3f);
}

TEST_F(Motion, VelocitiesWrittenByTheGameReachTheBody) {
  GameObject& ball = Ball("Ball", {0, 0, 0});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  body.UseGravity = false;
  body.Velocity = {3, 0, -1};
  body.AngularVelocity = {0, 2, 0};
  Simulate(1.0f);
  ExpectNear(ball.GetTransform().Position(), {3, 0, -1}, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(ball.GetTransform().Rotation(),
                                Quaternion::AngleAxis(2 * 57.29578f, Vector3::Up())),
              0.0f, 0.5f);
  ExpectNear(body.Velocity, {3, 0, -1}, 1e-4f);
}

TEST_F(Motion, SwitchingToKinematicFreezesAndBackToDynamicFallsAgain) {
  GameObject& ball = Ball("Ball", {0, 10, 0});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  Steps(4);
  body.IsKinematic = true;
  Steps(1);
  const Vector3 held = ball.GetTransform().Position();
  Steps(10);
  ExpectNear(ball.GetTransform().Position(), held, 1e-5f);
  body.IsKinematic = false;
  body.Velocity = Vector3::Zero();
  Steps(10);
  EXPECT_LT(ball.GetTransform().Position().y, held.y - 0.1f);
}

TEST_F(Motion, AWrittenRadiusChangesWhereTheBallRests) {
  CreateFloor();
  GameObject& ball = Ball("Ball", {0, 1, 0});
  Simulate(2.0f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.01f);
  ball.GetComponent<SphereCollider>()->Radius = 0.5f;
  Simulate(2.0f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.01f);
  EXPECT_EQ(ball.GetComponent<SphereCollider>()->Radius, 0.5f);
}

// What the game changes on a resting ball's collider or object between steps reaches Bullet.
struct BallChange {
  const char* Name;
  std::function<void(GameObject& ball)> Apply;
  float RestsAt;  // the ball's height afterwards; below the floor for falling through it
};

void PrintTo(const BallChange& change, std::ostream* out) {
  *out << change.Name;
}

class AChangedBall : public Motion, public testing::WithParamInterface<BallChange> {};

TEST_P(AChangedBall, RestsWhereItsNewShapeSays) {
  CreateFloor();
  GameObject& ball = Ball("Ball", {0, 1, 0});
  Simulate(2.0f);
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.01f);
  GetParam().Apply(ball);
  Simulate(2.0f);
  if (GetParam().RestsAt < 0.0f) {
    EXPECT_LT(ball.GetTransform().Position().y, GetParam().RestsAt);
  } else {
    EXPECT_NEAR(ball.GetTransform().Position().y, GetParam().RestsAt, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Motion, AChangedBall,
    testing::Values(
        BallChange{"RadiusWritten",
                   [](GameObject& b) { b.GetComponent<SphereCollider>()->Radius = 0.5f; }, 0.5f},
        BallChange{"ObjectScaled",
                   [](GameObject& b) {
                     b.GetTransform().SetLocalScale({2, 2, 2});
                   },
                   0.5f},
        BallChange{"CentreMovedDown",
                   [](GameObject& b) {
                     b.GetComponent<SphereCollider>()->Center = {0, -0.25f, 0};
                   },
                   0.5f},
        BallChange{"MadeATrigger",
                   [](GameObject& b) { b.GetComponent<SphereCollider>()->IsTrigger = true; },
                   -1.0f}),
    CaseName());

// A body follows a move of anything above it made between steps, however deep it hangs: here
// a weightless bone on a weightless bone on a plain holder.
TEST_F(Motion, BodiesFollowAMoveOfTheObjectTheyHangFrom) {
  GameObject& holder = Make("Holder", {0, 5, 0});
  GameObject& upper = Make("Upper", {0, 5, 0}, &holder.GetTransform());
  upper.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(upper, false, false);
  GameObject& lower = Make("Lower", {0, 4, 0}, &upper.GetTransform());
  lower.GetTransform().SetPosition({0, 4, 0});
  lower.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(lower, false, false);
  Steps(3);
  // Moved twice before the next step, and the second time with the chain below still stale.
  holder.GetTransform().SetPosition({2, 5, 0});
  holder.GetTransform().SetPosition({4, 5, 0});
  Steps(1);
  ExpectNear(upper.GetTransform().Position(), {4, 5, 0}, 1e-3f);
  ExpectNear(lower.GetTransform().Position(), {4, 4, 0}, 1e-3f);
  // The bone itself placed by the game, after its pose was last read: a teleport as well.
  lower.GetTransform().SetPosition({4, 2, 1});
  Steps(2);
  ExpectNear(lower.GetTransform().Position(), {4, 2, 1}, 1e-3f);
  ExpectNear(upper.GetTransform().Position(), {4, 5, 0}, 1e-3f);
}

TEST_F(Motion, AHeavyBoxStopsALightBallButNotTheOtherWayRound) {
  // Momentum: a 1 kg ball at 4 m/s meeting a resting 100 kg box barely moves it.
  GameObject& box = Make("Box", {0, 0, 0});
  box.AddComponent<BoxCollider>();
  Rigidbody& heavy = AddBody(box, false, false);
  heavy.Mass = 100.0f;
  GameObject& ball = Ball("Ball", {-2, 0, 0});
  Rigidbody& light = *ball.GetComponent<Rigidbody>();
  light.UseGravity = false;
  light.Velocity = {4, 0, 0};
  Simulate(1.0f);
  EXPECT_LT(heavy.Velocity.x, 4.0f * 2 / 101 + 0.01f);
  EXPECT_GT(heavy.Velocity.x, 0.0f);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

TEST_F(Motion, ABodyWithTwoChildCollidersRestsOnBoth) {
  CreateFloor();
  GameObject& dumbbell = Make("Dumbbell", {0, 2, 0});
  AddBody(dumbbell, false);
  for (float x : {-0.5f, 0.5f}) {
    GameObject& end = Make("End", {x, 2, 0}, &dumbbell.GetTransform());
    end.GetTransform().SetPosition({x, 2, 0});
    end.AddComponent<SphereCollider>().Radius = 0.2f;
  }
  Simulate(3.0f);
  // Level on both balls: the body's origin between them, a radius above the floor.
  ExpectNear(dumbbell.GetTransform().Position(), {0, 0.2f, 0}, 0.01f);
  EXPECT_LT(Quaternion::Angle(dumbbell.GetTransform().Rotation(), Quaternion::Identity()), 1.0f);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

TEST_F(Motion, ASleepingChildBoneStaysPutWhileItsParentMoves) {
  CreateFloor();
  GameObject& parent = Ball("Parent", {0, 0.25f, 0});
  GameObject& child = Make("Child", {3, 0.25f, 0}, &parent.GetTransform());
  child.GetTransform().SetPosition({3, 0.25f, 0});
  child.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(child, false);
  // Long enough for both to rest and fall asleep.
  Simulate(4.0f);
  parent.GetComponent<Rigidbody>()->Velocity = {0, 0, 2};
  Simulate(1.0f);
  EXPECT_GT(parent.GetTransform().Position().z, 0.5f);
  ExpectNear(child.GetTransform().Position(), {3, 0.25f, 0}, 0.01f);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

TEST_F(Motion, AKinematicBatWakesAndStrikesABallAsleepOnTheFloor) {
  CreateFloor();
  GameObject& ball = Ball("Ball", {0, 0.25f, 0});
  Record(ball, "Ball");
  Simulate(4.0f);
  GameObject& bat = Make("Bat", {-1, 0.25f, 0});
  bat.AddComponent<BoxCollider>().Size = {0.2f, 0.2f, 1};
  Rigidbody& batBody = AddBody(bat, true);
  for (int i = 1; i <= 32; ++i) {
    batBody.MovePosition({-1 + 3.0f * kStep * static_cast<float>(i), 0.25f, 0});
    Steps(1);
  }
  EXPECT_EQ(Count("Ball:CollisionEnter(Bat)"), 1);
  EXPECT_GT(ball.GetTransform().Position().x, 0.3f);
}

TEST_F(Motion, AnAliveRagdollCarriedByItsRootKeepsThatSpeedWhenItFalls) {
  GameObject& carrier = Make("Carrier", {0, 0, 0});
  GameObject& rider = Make("Rider", {0, 1, 0}, &carrier.GetTransform());
  rider.GetTransform().SetPosition({0, 1, 0});
  rider.AddComponent<SphereCollider>().Radius = 0.2f;
  Rigidbody& body = AddBody(rider, true);
  for (int i = 1; i <= 16; ++i) {
    carrier.GetTransform().SetPosition({0, 0, 1.5f * kStep * static_cast<float>(i)});
    Steps(1);
  }
  EXPECT_NEAR(body.Velocity.z, 1.5f, 1e-3f);
  body.IsKinematic = false;
  Steps(16);
  // Free now: it goes on at the carrier's speed while gravity takes over.
  EXPECT_NEAR(body.Velocity.z, 1.5f, 1e-3f);
  EXPECT_NEAR(rider.GetTransform().Position().z, 1.5f * 32 * kStep, 0.02f);
  EXPECT_LT(body.Velocity.y, -2.0f);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

TEST_F(Motion, ABodyWithoutAPositiveMassIsReportedAndFallsAsOneKilogram) {
  GameObject& ball = Ball("Ball", {0, 5, 0});
  ball.GetComponent<Rigidbody>()->Mass = 0.0f;
  Steps(8);
  bool reported = false;
  for (const RecordedEvent& e : engine.Events().OfType("error")) {
    if (const EventValue* text = e.Find("text")) {
      reported = reported || std::get<std::string>(*text).find(
                                 "'Ball': the mass must be positive") != std::string::npos;
    }
  }
  EXPECT_TRUE(reported);
  const float t = 8 * kStep;
  EXPECT_NEAR(ball.GetTransform().Position().y, 5 - 0.5f * kGravity * t * t,
              0.5f * kGravity * t * kStep + 1e-4f);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

// More resting contacts than the world keeps ready-made (512 manifolds, 1024 pair algorithms):
// the ones past them are made as they come, and every ball still lands and stays up.
TEST_F(Motion, MoreBallsOnTheFloorThanTheContactPoolsHoldAllComeToRestOnIt) {
  CreateFloor();
  constexpr int kSide = 34;  // 1156 balls, 0.6 m apart: each touches the floor, none another
  std::vector<GameObject*> balls;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      const Vector3 at{-10.0f + 0.6f * static_cast<float>(i), 0.5f,
                       -10.0f + 0.6f * static_cast<float>(j)};
      balls.push_back(&Ball("Ball" + std::to_string(balls.size()), at));
    }
  }
  Simulate(1.5f);
  int resting = 0;
  for (GameObject* ball : balls) {
    if (std::abs(ball->GetTransform().Position().y - 0.25f) < 0.01f) ++resting;
  }
  EXPECT_EQ(resting, kSide * kSide);
}

}  // namespace
}  // namespace klonkeroo::test
