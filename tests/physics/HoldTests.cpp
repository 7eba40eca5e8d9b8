// What keeps bodies whole and in the world: joints that hold under a hard blow, fast bodies
// that do not pass through a floor, figures that do not collide with themselves, kinematic
// bodies that report touching each other where the project asks, and the kill height.

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Ragdoll.h"
#include "tests/physics/PhysicsFixture.h"

namespace klonkeroo::test {
namespace {

using Hold = PhysicsTest;

// The joint is judged by distance alone: the gap between hand and forearm before the blow is the
// reference, and the largest growth after it must stay under 5 cm.
TEST_F(Hold, AHandStruckAtTwoHundredMetresASecondStaysOnItsArm) {
  CreateFloor();
  RagdollSettings settings;
  settings.Kinematic = false;
  const Ragdoll body = BuildRagdoll(world, nullptr, settings);
  Steps(10);
  Rigidbody& hand = *body.Bone(RagdollBone::HandRight);
  Rigidbody& forearm = *body.Bone(RagdollBone::LowerArmRight);
  const float rest = Vector3::Distance(hand.Position(), forearm.Position());
  // The components combine to about 262 m/s, roughly 4.1 m in one step of 1/64 s, so the joint has
  // to absorb far more than an arm's length at once.
  hand.Velocity = {200, 170, 0};
  float worst = 0;
  for (int i = 0; i < 64; ++i) {
    Steps(1);
    // Sampled after every step, so an opening that closes again still counts. Starting from zero,
    // it ignores the two bodies coming closer together.
    worst = std::max(worst, Vector3::Distance(hand.Position(), forearm.Position()) - rest);
  }
  EXPECT_LT(worst, 0.05f) << "metres the wrist opened";
}

TEST_F(Hold, AFastSmallBallDoesNotPassThroughAThinFloor) {
  // Centred at -0.05 and 0.1 thick, the floor has its top at y = 0.
  GameObject& floor = Make("Floor", {0, -0.05f, 0});
  floor.AddComponent<BoxCollider>().Size = {10, 0.1f, 10};
  GameObject& ball = Make("Ball", {0, 3, 0});
  ball.AddComponent<SphereCollider>().Radius = 0.05f;
  AddBody(ball, false).Velocity = {0, -80, 0};
  Simulate(0.5f);
  // Checked only at step ends, the centre would go from 3 to 1.75, 0.5 and then about -0.75, never
  // touching the floor. The limit is the middle of the slab; a ball at rest on top has its centre
  // near 0.05.
  EXPECT_GT(ball.GetTransform().Position().y, -0.05f)
      << "80 m/s is 1.25 m a step, a floor is 0.1 m";
}

TEST_F(Hold, TheBonesOfOneFigureDoNotCollideWithEachOtherButTwoFiguresDo) {
  // Boxes 0.4 wide with centres 0.3 apart overlap by 0.1 from the start, and without gravity
  // nothing else brings them together.
  auto pair = [&](const std::string& name, bool jointed, float x) {
    GameObject& a = Make(name + "A", {x, 1, 0});
    a.AddComponent<BoxCollider>().Size = {0.4f, 0.4f, 0.4f};
    AddBody(a, false, false);
    Record(a, name + "A");
    GameObject& b = Make(name + "B", {x + 0.3f, 1, 0});
    b.AddComponent<BoxCollider>().Size = {0.4f, 0.4f, 0.4f};
    Rigidbody& bb = AddBody(b, false, false);
    Record(b, name + "B");
    if (jointed) {
      // A third body between them joins both into one figure, so the two overlapping ones
      // share it without a joint of their own.
      GameObject& c = Make(name + "C", {x + 0.15f, 2, 0});
      c.AddComponent<BoxCollider>().Size = {0.1f, 0.1f, 0.1f};
      AddBody(c, false, false);
      auto& ja = a.AddComponent<CharacterJoint>();
      ja.ConnectedBody = Ref<Rigidbody>(c.GetComponent<Rigidbody>());
      auto& jb = b.AddComponent<CharacterJoint>();
      jb.ConnectedBody = Ref<Rigidbody>(c.GetComponent<Rigidbody>());
    }
    (void)bb;
  };
  pair("Figure", true, 0);
  // The control case: the same overlap without joints must report, or the zero for the jointed
  // pair would prove nothing. Five metres keep the pairs apart.
  pair("Loose", false, 5);
  Steps(3);
  EXPECT_EQ(Count("FigureA:CollisionEnter(FigureB)"), 0);
  EXPECT_EQ(Count("LooseA:CollisionEnter(LooseB)"), 1);
}

TEST_F(Hold, KinematicBodiesReportTouchingOnlyOnTheLayersAskedFor) {
  constexpr int kBat = 11, kZones = 10;
  auto touch = [&](const std::string& name, float x) {
    GameObject& bat = Make(name + "Bat", {x, 1, 0});
    bat.SetLayer(kBat);
    bat.AddComponent<CapsuleCollider>();
    AddBody(bat, true);
    Record(bat, name + "Bat");
    GameObject& zone = Make(name + "Zone", {x, 1.2f, 0});
    zone.SetLayer(kZones);
    zone.AddComponent<BoxCollider>();
    AddBody(zone, true);
    return &bat;
  };
  GameObject* bat = touch("Asked", 0);
  Steps(2);
  EXPECT_EQ(Count("AskedBat:CollisionEnter(AskedZone)"), 0)
      << "two kinematic bodies do not meet by default";
  // Switched on while the two already overlap, so the entry must come without a fresh approach: of
  // the next three steps, one enters and two stay.
  physics->ReportKinematicContacts(kBat, kZones, true);
  Steps(3);
  EXPECT_EQ(Count("AskedBat:CollisionEnter(AskedZone)"), 1);
  EXPECT_EQ(Count("AskedBat:CollisionStay(AskedZone)"), 2) << "a stay every step after the entry";
  EXPECT_FLOAT_EQ(bat->GetTransform().Position().y, 1.0f) << "neither pushes the other";
}

TEST_F(Hold, ABodyThatFallsOutOfTheWorldIsSwitchedOff) {
  physics->SetKillHeight(-2.0f);
  GameObject& rock = Make("Rock", {0, 0, 0});
  rock.AddComponent<SphereCollider>();
  AddBody(rock, false);
  GameObject& kept = Make("Kept", {3, 0, 0});
  kept.AddComponent<SphereCollider>();
  // Weightless, it stays at y = 0 above the kill height, showing that only the fallen body is
  // switched off.
  AddBody(kept, false, false);
  // Free fall covers the 2 m to the kill height in about 0.64 s, between the two checks.
  Simulate(0.5f);
  EXPECT_TRUE(rock.ActiveSelf()) << "1.2 m down after half a second";
  Simulate(0.5f);
  EXPECT_FALSE(rock.ActiveSelf()) << "4.9 m down after a second";
  EXPECT_TRUE(kept.ActiveSelf());
}

}  // namespace
}  // namespace klonkeroo::test
