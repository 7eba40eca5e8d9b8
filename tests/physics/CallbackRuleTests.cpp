// The rules of delivery: order within a step, a stay every step, exit on separation, what a
// collider that leaves the world inside a hook still gets, and the layer collision matrix.

#include <stdexcept>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scenes/TypeRegistry.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

using testing::ElementsAre;

class Callbacks : public PhysicsTest {
 protected:
  // A static trigger zone and, inside it, a kinematic body: they overlap from the first step.
  GameObject& Zone() {
    GameObject& zone = Make("Zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>().IsTrigger = true;
    Record(zone, "Zone");
    return zone;
  }
  GameObject& Visitor(const std::string& name, const Vector3& at) {
    GameObject& visitor = Make(name, at);
    visitor.AddComponent<SphereCollider>().Radius = 0.25f;
    AddBody(visitor, true);
    Record(visitor, name);
    return visitor;
  }
};

TEST_F(Callbacks, EntryComesBeforeTheFirstStayAndEachStepBringsOneStay) {
  Zone();
  Visitor("Bat", {0, 0, 0});
  Steps(1);
  EXPECT_THAT(log, ElementsAre("Zone:TriggerEnter(Bat)", "Bat:TriggerEnter(Zone)",
                               "Zone:TriggerStay(Bat)", "Bat:TriggerStay(Zone)"));
  log.clear();
  Steps(3);
  EXPECT_EQ(Count("Zone:TriggerStay(Bat)"), 3);
  EXPECT_EQ(Count("Zone:TriggerEnter(Bat)"), 0);
}

TEST_F(Callbacks, AKinematicMoveThroughAZoneEntersStaysAndExits) {
  Zone();
  GameObject& bat = Visitor("Bat", {-3, 0, 0});
  std::vector<int> overlapping;
  for (int i = 0; i < 96; ++i) {
    // 4 m/s along x, from 3 m before the box to 3 m after it.
    bat.GetTransform().SetPosition({-3 + 4.0f * kStep * static_cast<float>(i), 0, 0});
    log.clear();
    Steps(1);
    if (Count("Zone:TriggerStay(Bat)") == 1) overlapping.push_back(i);
  }
  ASSERT_FALSE(overlapping.empty());
  // The ball overlaps the box for x in (-0.75, 0.75): 1.5 m at 1/16 m a step.
  EXPECT_NEAR(static_cast<double>(overlapping.size()), 24.0, 1.0);
  for (std::size_t k = 1; k < overlapping.size(); ++k)
    EXPECT_EQ(overlapping[k], overlapping[k - 1] + 1);
  log.clear();
  Steps(1);
  EXPECT_TRUE(log.empty());
}

struct LeaveCase {
  const char* Name;
  bool Deactivate;  // the visitor's object, rather than its collider
};

class LeavingInAHook : public Callbacks, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInAHook, GetsNoFurtherHooksThatStepNorAnExitLater) {
  GameObject& zone = Zone();
  GameObject& bat = Visitor("Bat", {0, 0, 0});
  Visitor("Ball", {0.1f, 0, 0});
  zone.GetComponent<HookRecorder>()->On("TriggerEnter", [&] {
    if (GetParam().Deactivate) {
      bat.SetActive(false);
    } else {
      bat.GetComponent<SphereCollider>()->SetEnabled(false);
    }
  });
  Steps(1);
  EXPECT_THAT(Logged("Bat"), ElementsAre());
  EXPECT_EQ(Count("Zone:TriggerEnter(Bat)"), 1);
  EXPECT_EQ(Count("Zone:TriggerStay(Bat)"), 0);
  // The other visitor is untouched.
  EXPECT_EQ(Count("Ball:TriggerEnter(Zone)"), 1);
  EXPECT_EQ(Count("Ball:TriggerStay(Zone)"), 1);
  zone.GetComponent<HookRecorder>()->On("TriggerEnter", [] {});
  log.clear();
  Steps(3);
  EXPECT_EQ(Count("Zone:TriggerExit(Bat)"), 0);
  EXPECT_EQ(Count("Zone:TriggerStay(Bat)"), 0);
  EXPECT_EQ(Count("Zone:TriggerStay(Ball)"), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingInAHook,
                         testing::Values(LeaveCase{"ColliderDisabled", false},
                                         LeaveCase{"ObjectDeactivated", true}),
                         CaseName{});

TEST_F(Callbacks, ADestroyedVisitorVanishesWithoutAnExit) {
  Zone();
  GameObject& bat = Visitor("Bat", {0, 0, 0});
  Steps(2);
  world.Destroy(bat);
  // Destruction waits for the end of the frame: this frame's step still reports a stay.
  Steps(1);
  EXPECT_EQ(Count("Zone:TriggerStay(Bat)"), 3);
  log.clear();
  Steps(2);
  EXPECT_THAT(log, ElementsAre());
}

TEST_F(Callbacks, AReenabledColliderEntersAgain) {
  Zone();
  GameObject& bat = Visitor("Bat", {0, 0, 0});
  Steps(2);
  bat.GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(2);
  bat.GetComponent<SphereCollider>()->SetEnabled(true);
  log.clear();
  Steps(1);
  EXPECT_EQ(Count("Zone:TriggerEnter(Bat)"), 1);
}

// Nobody hears a resting ball's stays for a while; one who starts listening hears every one.
TEST_F(Callbacks, AListenerAddedToAnUnheardRestingPairHearsEachStay) {
  CreateFloor();
  GameObject& ball = Make("Ball", {0, 0.25f, 0});
  ball.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(ball, false);
  Steps(30);
  Record(ball, "Ball");
  Steps(3);
  EXPECT_EQ(Count("Ball:CollisionStay(Floor)"), 3);
  EXPECT_EQ(Count("Ball:CollisionEnter(Floor)"), 0);
}

TEST_F(Callbacks, TheBodysObjectHearsOfItsChildCollidersToo) {
  Zone();
  GameObject& enemy = Make("Enemy", {0, 5, 0});
  AddBody(enemy, true);
  Record(enemy, "Enemy");
  GameObject& hand = Make("Hand", {0, 0, 0}, &enemy.GetTransform());
  hand.GetTransform().SetPosition({0, 0, 0});
  hand.AddComponent<SphereCollider>().Radius = 0.2f;
  Record(hand, "Hand");
  Steps(1);
  EXPECT_EQ(Count("Hand:TriggerEnter(Zone)"), 1);
  EXPECT_EQ(Count("Enemy:TriggerEnter(Zone)"), 1);
  EXPECT_EQ(Count("Zone:TriggerEnter(Hand)"), 1);
}

TEST_F(Callbacks, IgnoredLayersNeitherCollideNorReport) {
  CreateFloor(9);
  Physics::IgnoreLayerCollision(kEnemyParts, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, kEnemyParts));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kEnemyParts, 0));
  GameObject& bone = Make("Bone", {0, 1, 0});
  bone.SetLayer(kEnemyParts);
  bone.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(bone, false);
  Record(bone, "Bone");
  GameObject& zone = Make("Zone", {0, -3, 0});
  zone.SetLayer(9);
  zone.AddComponent<BoxCollider>().IsTrigger = true;
  Simulate(1.0f);
  EXPECT_LT(bone.GetTransform().Position().y, -1.0f);
  EXPECT_THAT(log, ElementsAre());
}

TEST_F(Callbacks, LayersMeetAgainOnceNoLongerIgnored) {
  GameObject& floor = CreateFloor(9);
  Record(floor, "Floor");
  Physics::IgnoreLayerCollision(kEnemyParts, 9);
  GameObject& bone = Make("Bone", {0, 3, 0});
  bone.SetLayer(kEnemyParts);
  bone.AddComponent<SphereCollider>().Radius = 0.25f;
  AddBody(bone, false);
  Steps(2);
  Physics::IgnoreLayerCollision(kEnemyParts, 9, false);
  Simulate(2.0f);
  EXPECT_NEAR(bone.GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_EQ(Count("Floor:CollisionEnter(Bone)"), 1);
}

// Throws from the one physics hook it is told to.
class Jammed : public Component {
 public:
  std::string Hook;
  void OnTriggerEnter(Collider& /*other*/) override { Jam("TriggerEnter"); }
  void OnTriggerStay(Collider& /*other*/) override { Jam("TriggerStay"); }
  void OnCollisionEnter(const Collision& /*collision*/) override { Jam("CollisionEnter"); }

 private:
  void Jam(const std::string& hook) const {
    if (hook == Hook) throw std::runtime_error("jammed");
  }
};

struct JamCase {
  const char* Name;
  const char* Hook;
  bool Solid;  // a floor that two balls fall on, rather than a zone two bodies stand in
};

class JammedHook : public Callbacks, public testing::WithParamInterface<JamCase> {
 protected:
  JammedHook() {
    static const bool registered = [] {
      TypeRegistry::Global().Register<Jammed>("Jammed");
      return true;
    }();
    (void)registered;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const RecordedEvent& e : engine.Events().OfType("error")) {
      texts.push_back(std::get<std::string>(*e.Find("text")));
    }
    return texts;
  }
};

TEST_P(JammedHook, IsReportedAndEveryOtherHookOfThatStepAndTheNextStillComes) {
  const JamCase& c = GetParam();
  const std::string host = c.Solid ? "Floor" : "Zone";
  GameObject& hostObject = c.Solid ? CreateFloor() : Make(host, {0, 0, 0});
  if (!c.Solid) hostObject.AddComponent<BoxCollider>().IsTrigger = true;
  hostObject.AddComponent<Jammed>().Hook = c.Hook;
  Record(hostObject, host);  // after the jammed one: it must still hear of both visitors
  std::vector<GameObject*> visitors;
  for (const auto& [name, x] : {std::pair{"Bat", -0.5f}, std::pair{"Ball", 0.5f}}) {
    GameObject& visitor = Make(name, {x, c.Solid ? 1.0f : 0.0f, 0});
    visitor.AddComponent<SphereCollider>().Radius = 0.25f;
    AddBody(visitor, !c.Solid);
    Record(visitor, name);
    visitors.push_back(&visitor);
  }
  const auto heard = [&](const std::string& listener, const std::string& other) {
    return Count(listener + ":" + c.Hook + "(" + other + ")");
  };
  for (int i = 0; i < 256 && (heard(host, "Bat") == 0 || heard(host, "Ball") == 0); ++i) Steps(1);

  EXPECT_EQ(heard(host, "Bat"), 1);
  EXPECT_EQ(heard(host, "Ball"), 1);
  EXPECT_EQ(heard("Bat", host), 1);
  EXPECT_EQ(heard("Ball", host), 1);
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(Errors()[0], "Jammed on '" + host + "' threw from On" + c.Hook + ": jammed");

  log.clear();
  Simulate(1.0f);
  if (c.Solid) {
    for (GameObject* visitor : visitors) {
      EXPECT_NEAR(visitor->GetTransform().Position().y, 0.25f, 0.02f);
    }
  } else {
    EXPECT_EQ(Count("Zone:TriggerStay(Bat)"), 64);
    EXPECT_EQ(Count("Bat:TriggerStay(Zone)"), 64);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, JammedHook,
                         testing::Values(JamCase{"TriggerEnter", "TriggerEnter", false},
                                         JamCase{"TriggerStay", "TriggerStay", false},
                                         JamCase{"CollisionEnter", "CollisionEnter", true}),
                         CaseName{});

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

// Scenes loaded before the physics world was made still take part once it is.
TEST(LatePhysicsWorld, ColliderAndBodiesAlreadyEnabledJoinIt) {
  RegisterPhysicsTypes();
  TempDirectory assets;
  assets.Write("project.json", test::kBareProject);
  Engine engine(assets.Path());
  engine.GetTime().FixedDeltaTime = 1.0f / 64;
  World& world = engine.GetWorld();
  GameObject& crate = world.CreateObject("Crate");
  crate.GetTransform().SetPosition({0, 0, 5});
  crate.AddComponent<BoxCollider>();
  GameObject& ball = world.CreateObject("Ball");
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  auto physics = PhysicsWorld::Install(engine);
  // A ray starting inside the ball does not see it (as with every collider); it finds the crate.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->HitCollider->GetGameObject().Name(), "Crate");
  EXPECT_EQ(Physics::Raycast({0, 0, -3}, {0, 0, 1})->HitCollider->GetGameObject().Name(), "Ball");
  for (int i = 0; i < 64; ++i) engine.Frame(1.0f / 64);
  EXPECT_LT(ball.GetTransform().Position().y, -4.0f);
}

}  // namespace
}  // namespace klonkeroo::test
