// Which hooks a pair of overlapping colliders gets, by what each side is: trigger or solid, and
// static (no body), kinematic or dynamic. Both spheres start overlapping with gravity off; the
// second is then taken far away.

#include "tests/physics/PhysicsFixture.h"

namespace klonkeroo::test {
namespace {

enum class Motion { Static, Kinematic, Dynamic };

struct Side {
  Motion Moves;
  bool Trigger;
};

struct PairCase {
  const char* Name;
  Side A, B;
  bool Triggers;   // enter, a stay every step, exit on separation
  bool Collision;  // one collision entry
};

void PrintTo(const PairCase& c, std::ostream* out) {
  *out << c.Name;
}

class PairKinds : public PhysicsTest, public testing::WithParamInterface<PairCase> {
 protected:
  GameObject& MakeSide(const std::string& name, const Side& side, const Vector3& at) {
    GameObject& object = Make(name, at);
    object.AddComponent<SphereCollider>().IsTrigger = side.Trigger;
    if (side.Moves != Motion::Static) AddBody(object, side.Moves == Motion::Kinematic, false);
    Record(object, name);
    return object;
  }
};

constexpr Side kStaticSolid{Motion::Static, false};
constexpr Side kKinematicSolid{Motion::Kinematic, false};
constexpr Side kDynamicSolid{Motion::Dynamic, false};
constexpr Side kStaticTrigger{Motion::Static, true};
constexpr Side kKinematicTrigger{Motion::Kinematic, true};
constexpr Side kDynamicTrigger{Motion::Dynamic, true};

const PairCase kPairs[] = {
    // Level geometry never reports against itself.
    {"StaticSolidStaticSolid", kStaticSolid, kStaticSolid, false, false},
    // A kinematic body pushes nothing static and reports no collision with it.
    {"StaticSolidKinematicSolid", kStaticSolid, kKinematicSolid, false, false},
    // A dynamic body hitting scenery: the usual collision.
    {"StaticSolidDynamicSolid", kStaticSolid, kDynamicSolid, false, true},
    // Two kinematic bodies pass through each other silently.
    {"KinematicSolidKinematicSolid", kKinematicSolid, kKinematicSolid, false, false},
    // A kinematic bat striking a dynamic bone.
    {"KinematicSolidDynamicSolid", kKinematicSolid, kDynamicSolid, false, true},
    // Two dynamic bodies.
    {"DynamicSolidDynamicSolid", kDynamicSolid, kDynamicSolid, false, true},
    // A trigger needs a body on one side: static against static stays silent.
    {"StaticTriggerStaticSolid", kStaticTrigger, kStaticSolid, false, false},
    // A finish zone meeting the player's kinematic body.
    {"StaticTriggerKinematicSolid", kStaticTrigger, kKinematicSolid, true, false},
    // A zone meeting a falling dynamic body.
    {"StaticTriggerDynamicSolid", kStaticTrigger, kDynamicSolid, true, false},
    // A kinematic sensor meeting scenery.
    {"KinematicTriggerStaticSolid", kKinematicTrigger, kStaticSolid, true, false},
    // A kinematic sensor meeting another kinematic body.
    {"KinematicTriggerKinematicSolid", kKinematicTrigger, kKinematicSolid, true, false},
    // A trigger carried by a dynamic body meeting scenery.
    {"DynamicTriggerStaticSolid", kDynamicTrigger, kStaticSolid, true, false},
    // Two static triggers: no body, no report.
    {"StaticTriggerStaticTrigger", kStaticTrigger, kStaticTrigger, false, false},
    // Triggers meet triggers once a body is involved.
    {"KinematicTriggerStaticTrigger", kKinematicTrigger, kStaticTrigger, true, false},
    // A dynamic trigger meeting a dynamic body: reported, and neither is pushed.
    {"DynamicTriggerDynamicSolid", kDynamicTrigger, kDynamicSolid, true, false},
};

TEST_P(PairKinds, ReportTheHooksOfTheirKind) {
  const PairCase& c = GetParam();
  MakeSide("A", c.A, {0, 1, 0});
  GameObject& b = MakeSide("B", c.B, {0.6f, 1, 0});
  Steps(5);
  if (c.Triggers) {
    for (const auto& [self, other] : {std::pair{"A", "B"}, std::pair{"B", "A"}}) {
      const std::string who = std::string(self) + ":Trigger";
      const std::string about = std::string("(") + other + ")";
      EXPECT_EQ(Count(who + "Enter" + about), 1) << self;
      EXPECT_EQ(Count(who + "Stay" + about), 5) << self;
    }
  }
  EXPECT_EQ(Count("A:CollisionEnter(B)"), c.Collision ? 1 : 0);
  EXPECT_EQ(Count("B:CollisionEnter(A)"), c.Collision ? 1 : 0);

  log.clear();
  b.GetTransform().SetPosition({10, 1, 0});
  Steps(2);
  const int exits = c.Triggers ? 1 : 0;
  EXPECT_EQ(Count("A:TriggerExit(B)"), exits);
  EXPECT_EQ(Count("B:TriggerExit(A)"), exits);
  EXPECT_EQ(Count("A:TriggerStay(B)"), 0);
  if (!c.Triggers && !c.Collision) {
    EXPECT_TRUE(log.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PairKinds, testing::ValuesIn(kPairs), CaseName{});

}  // namespace
}  // namespace klonkeroo::test
