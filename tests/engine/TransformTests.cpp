// The rotation conventions of the left-handed, y-up world and the parent-child placement rules.

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/math/Mathf.h"
#include "tests/engine/TestComponents.h"

namespace klonkeroo::test {
namespace {

constexpr float kNear = 1e-4f;
constexpr float kDegreesNear = 0.05f;  // asin loses precision next to straight up and down

// The tolerance holds for each component by itself, not for the distance between the two points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kNear) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each reading must lie in [0, 360) and match the expected angle.
void ExpectEuler(const Vector3& actual, const Vector3& expected) {
  // The range needs its own check because DeltaAngle measures the short way round: it would accept
  // -10 where 350 is expected, or 360 for 0. The same wrapping is wanted below, where a reading of
  // 359.99 is only 0.01 away from an expected 0.
  for (float a : {actual.x, actual.y, actual.z}) {
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
  EXPECT_NEAR(Mathf::DeltaAngle(expected.x, actual.x), 0.0f, kDegreesNear) << "pitch " << actual.x;
  EXPECT_NEAR(Mathf::DeltaAngle(expected.y, actual.y), 0.0f, kDegreesNear) << "yaw " << actual.y;
  EXPECT_NEAR(Mathf::DeltaAngle(expected.z, actual.z), 0.0f, kDegreesNear) << "roll " << actual.z;
}

// Set goes into Quaternion::Euler and ReadBack is what EulerAngles should answer. The two may
// differ by more than whole turns, since several angle triples can describe one rotation.
struct EulerCase {
  const char* Name;
  Vector3 Set;
  Vector3 ReadBack;
};

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackWrappedIntoOneTurn) {
  const Quaternion q = Quaternion::Euler(GetParam().Set);
  ExpectEuler(q.EulerAngles(), GetParam().ReadBack);
  // Builds a rotation from the reading and compares it with the first one, so a reading that
  // differs from the angles set must still describe the same turn.
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(q.EulerAngles()), q), kDegreesNear);
}

// Pitch reads back within a quarter turn of level, so 100 becomes 180 - 100 = 80 with yaw and roll
// each turned by 180. Straight down, only the difference of yaw and roll matters: 30 - 20 reads as
// yaw 10 with roll 0. Straight up, -90 wraps to 270.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTrip,
    testing::Values(EulerCase{"Identity", {0, 0, 0}, {0, 0, 0}},
                    EulerCase{"AllThree", {30, 45, 60}, {30, 45, 60}},
                    EulerCase{"NegativePitch", {-10, 0, 0}, {350, 0, 0}},
                    EulerCase{"YawPastAFullTurn", {0, 370, 0}, {0, 10, 0}},
                    EulerCase{"FullTurnReadsZero", {0, 360, 0}, {0, 0, 0}},
                    EulerCase{"NegativeYaw", {0, -90, 0}, {0, 270, 0}},
                    EulerCase{"NegativeRoll", {0, 0, -45}, {0, 0, 315}},
                    EulerCase{"AllNegative", {-20, -30, -40}, {340, 330, 320}},
                    EulerCase{"PitchPastVertical", {100, 0, 0}, {80, 180, 180}},
                    EulerCase{"StraightDown", {90, 30, 0}, {90, 30, 0}},
                    // Looking straight down, roll turns about the same axis as yaw.
                    EulerCase{"StraightDownWithRoll", {90, 30, 20}, {90, 10, 0}},
                    EulerCase{"StraightUp", {-90, 30, 0}, {270, 30, 0}}),
    CaseName());

enum class Axis { Forward, Right, Up };

// Turned picks the unit axis that the rotation is applied to, and Expected is where that axis must
// end up.
struct DirectionCase {
  const char* Name;
  Vector3 Euler;
  Axis Turned;
  Vector3 Expected;
};

class EulerDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(EulerDirection, TurnsTheAxisWhereTheConventionSays) {
  const Vector3 axis = GetParam().Turned == Axis::Forward ? Vector3::Forward()
                       : GetParam().Turned == Axis::Right ? Vector3::Right()
                                                          : Vector3::Up();
  ExpectNear(Quaternion::Euler(GetParam().Euler) * axis, GetParam().Expected);
}

// The last three cases tell the orders apart. For {0, 90, 90}, roll takes right to up and yaw
// leaves up alone, giving (0, 1, 0); with yaw first, right would go to (0, 0, -1) and roll would
// leave it there. For {90, 90, 0}, pitch takes up to forward and yaw takes that to right, (1, 0,
// 0).
INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerDirection,
    testing::Values(DirectionCase{"PitchUpTurnsForwardDown", {90, 0, 0}, Axis::Forward, {0, -1, 0}},
                    DirectionCase{
                        "NegativePitchTurnsForwardUp", {-90, 0, 0}, Axis::Forward, {0, 1, 0}},
                    DirectionCase{"YawTurnsForwardRight", {0, 90, 0}, Axis::Forward, {1, 0, 0}},
                    DirectionCase{"HalfTurnYawFacesBack", {0, 180, 0}, Axis::Forward, {0, 0, -1}},
                    DirectionCase{"RollTurnsRightUp", {0, 0, 90}, Axis::Right, {0, 1, 0}},
                    // Roll goes first, then pitch, then yaw.
                    DirectionCase{"RollBeforeYaw", {0, 90, 90}, Axis::Right, {0, 1, 0}},
                    DirectionCase{"PitchBeforeYaw", {90, 90, 0}, Axis::Up, {1, 0, 0}},
                    DirectionCase{"RollBeforePitch", {90, 0, 90}, Axis::Right, {0, 0, 1}}),
    CaseName());

// Uses EngineTest for its live world, but the tests built on it run no frames: world values must
// be right as soon as a setter returns.
class Placement : public EngineTest {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world.CreateObject(name, parent).GetTransform();
  }
};

// Covers both Rotate overloads across the wrap: 350 + 20 = 370 reads 10 through Euler angles, then
// 10 - 30 = -20 reads 340 through an axis and an angle.
TEST_F(Placement, TurningYaw350ByTwentyReadsTen) {
  Transform& t = Make("Turret");
  t.SetEulerAngles({0, 350, 0});
  t.Rotate(Vector3{0, 20, 0});
  ExpectEuler(t.EulerAngles(), {0, 10, 0});
  t.Rotate(Vector3::Up(), -30.0f);
  ExpectEuler(t.EulerAngles(), {0, 340, 0});
}

// Target and WorldUp are handed to LookAt; Forward and Up are the axes expected afterwards.
struct LookCase {
  const char* Name;
  Vector3 Target;
  Vector3 WorldUp;
  Vector3 Forward;
  Vector3 Up;
};

// Takes WithParamInterface rather than TestWithParam because Placement already derives from
// testing::Test, and a second Test base would make the fixture ambiguous.
class LookAt : public Placement, public testing::WithParamInterface<LookCase> {};

TEST_P(LookAt, ForwardFacesTheTargetWithUpAsUprightAsItCanBe) {
  Transform& eye = Make("Eye");
  // The eye stands off the origin so that the direction has to be target minus position; using the
  // target itself as the direction would fail.
  eye.SetPosition({1, 1, 1});
  eye.LookAt(GetParam().Target, GetParam().WorldUp);
  ExpectNear(eye.Forward(), GetParam().Forward);
  ExpectNear(eye.Up(), GetParam().Up);
}

// About 0.7071, the size of each non-zero component of a unit vector halfway between two axes.
const float kHalfRoot2 = std::sqrt(0.5f);

// For the target {1, 2, 0} the direction is (0, 1, -1), normalised to (0, 0.7071, -0.7071). Taking
// out the part of world up that lies along it leaves (0, 0.5, 0.5), which normalises to the
// expected up. Straight down is parallel to world up, so nothing is left to normalise and the
// expected up is world forward instead.
INSTANTIATE_TEST_SUITE_P(
    Targets, LookAt,
    testing::Values(
        LookCase{"Ahead", {1, 1, 5}, Vector3::Up(), {0, 0, 1}, {0, 1, 0}},
        LookCase{"Right", {4, 1, 1}, Vector3::Up(), {1, 0, 0}, {0, 1, 0}},
        LookCase{"BehindAndAbove",
                 {1, 2, 0},
                 Vector3::Up(),
                 {0, kHalfRoot2, -kHalfRoot2},
                 {0, kHalfRoot2, kHalfRoot2}},
        LookCase{"StraightDown", {1, -3, 1}, Vector3::Up(), {0, -1, 0}, {0, 0, 1}},
        LookCase{"AheadUpsideDown", {1, 1, 5}, Vector3::Down(), {0, 0, 1}, {0, -1, 0}},
        LookCase{"BehindUpsideDown", {1, 1, -5}, Vector3::Down(), {0, 0, -1}, {0, -1, 0}},
        LookCase{"LeftLeaningUp", {-2, 1, 1}, {0, 1, 1}, {-1, 0, 0}, {0, kHalfRoot2, kHalfRoot2}}),
    CaseName());

TEST_F(Placement, RotateInSelfSpaceTurnsAboutTheLocalAxisAndInWorldSpaceAboutTheWorldAxis) {
  Transform& base = Make("Base");
  base.SetEulerAngles({0, 90, 0});  // local right is world back
  Transform& self = Make("Self", &base);
  Transform& global = Make("Global", &base);

  // The axis is the object's own right, (0, 0, -1) in the world. A quarter turn about it takes
  // forward from (1, 0, 0) to down, and up to where forward was.
  self.Rotate(Vector3::Right(), 90.0f, Space::Self);
  ExpectNear(self.Forward(), {0, -1, 0});
  ExpectNear(self.Up(), {1, 0, 0});

  // World right is the direction this object already faces, so forward stays put and only up
  // swings, to world forward.
  global.Rotate(Vector3::Right(), 90.0f, Space::World);
  ExpectNear(global.Forward(), {1, 0, 0});
  ExpectNear(global.Up(), {0, 0, 1});
}

TEST_F(Placement, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
  Transform& parent = Make("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});

  Transform& kept = Make("Kept");
  kept.SetPosition({1, 2, 3});
  kept.SetEulerAngles({0, 45, 0});
  // Keeping the world placement means new local values: yaw 45 under a parent at 90 becomes -45,
  // read as 315, and the parent's scale of 2 must be met by a local 0.5 for LossyScale to stay 1.
  ASSERT_TRUE(kept.SetParent(&parent, true));
  ExpectNear(kept.Position(), {1, 2, 3});
  ExpectEuler(kept.EulerAngles(), {0, 45, 0});
  ExpectEuler(kept.LocalEulerAngles(), {0, 315, 0});
  ExpectNear(kept.LossyScale(), {1, 1, 1});

  Transform& moved = Make("Moved");
  moved.SetPosition({1, 2, 3});
  moved.SetEulerAngles({0, 45, 0});
  // Here the local values stay and the world ones change, so the yaw becomes 90 + 45 = 135 and the
  // position passes through the parent's scale, turn and offset.
  ASSERT_TRUE(moved.SetParent(&parent, false));
  ExpectNear(moved.LocalPosition(), {1, 2, 3});
  ExpectNear(moved.Position(), {16, 4, -2});
  ExpectEuler(moved.EulerAngles(), {0, 135, 0});

  // With no parent left to supply the factor of 2, it has to move into the local scale.
  ASSERT_TRUE(moved.SetParent(nullptr, true));
  ExpectNear(moved.Position(), {16, 4, -2});
  ExpectNear(moved.LocalScale(), {2, 2, 2});
}

TEST_F(Placement, SetParentRefusesADescendant) {
  Transform& root = Make("Root");
  Transform& child = Make("Child", &root);
  // Accepting this would close a loop, and a walk up through Parent() would never reach null.
  EXPECT_FALSE(root.SetParent(&child));
  EXPECT_EQ(child.Parent(), &root);
  EXPECT_EQ(root.Parent(), nullptr);
  // The refusal reports an error besides returning false. The exact count also shows that building
  // the objects reported none.
  ASSERT_EQ(Errors().size(), 1u);
}

TEST_F(Placement, InverseTransformPointUndoesTransformPointUnderARotatedScaledParent) {
  Transform& parent = Make("Parent");
  parent.SetPosition({3, -1, 2});
  parent.SetEulerAngles({30, 45, 10});
  parent.SetLocalScale({2, 0.5f, 3});
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 2, -1});
  child.SetLocalEulerAngles({0, 90, 20});
  child.SetLocalScale({1, 2, 1});

  // Uneven scale above a turned child shears the space, so the way back can't be had from the
  // child's world position, rotation and lossy scale alone. Both orders are tried, because each
  // method must undo the other.
  for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-2, 5, 0.5f}}) {
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p, 1e-3f);
    ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p, 1e-3f);
  }
  ExpectNear(child.TransformPoint({0, 0, 0}), child.Position());
  // (1, 2, 3) scaled to (2, 4, 6), turned a quarter right to (6, 4, -2), moved by (10, 0, 0).
  Transform& flat = Make("Flat");
  flat.SetPosition({10, 0, 0});
  flat.SetEulerAngles({0, 90, 0});
  flat.SetLocalScale({2, 2, 2});
  ExpectNear(flat.TransformPoint({1, 2, 3}), {16, 4, -2});
  ExpectNear(flat.InverseTransformPoint({16, 4, -2}), {1, 2, 3});
  // An axis scaled to nothing reads 0 on the way back; the other axes are still undone.
  Transform& squashed = Make("Squashed", &flat);
  squashed.SetLocalScale({1, 0, 1});
  // The y of 5 is flattened to 0, and x and z then go through Flat: (1, 0, 3) becomes (2, 0, 6),
  // (6, 0, -2) and finally (16, 0, -2).
  ExpectNear(squashed.TransformPoint({1, 5, 3}), {16, 0, -2});
  // The world y of 7 can't come from a flattened axis, and dividing by its zero scale would give
  // no finite answer, hence the expected 0.
  ExpectNear(squashed.InverseTransformPoint({16, 7, -2}), {1, 0, 3});
}

// World values worked out from the local ones up the chain, without anything kept in between.
Vector3 ChainPosition(const Transform& t) {
  // The walk starts at the parent because a transform's own turn and scale don't move its origin.
  Vector3 p = t.LocalPosition();
  for (const Transform* a = t.Parent(); a != nullptr; a = a->Parent()) {
    // Carries p from the space of a into that of its parent. The order counts: scale, then turn,
    // then offset, as uneven scale and rotation can't be swapped.
    p = a->LocalPosition() + a->LocalRotation() * Vector3::Scale(a->LocalScale(), p);
  }
  return p;
}

// A local point of `t` carried up the chain, one parent at a time.
Vector3 ChainPoint(const Transform& t, Vector3 p) {
  // Unlike ChainPosition, this starts at the transform itself, whose own scale and turn do move a
  // point other than its origin.
  for (const Transform* a = &t; a != nullptr; a = a->Parent()) {
    p = a->LocalPosition() + a->LocalRotation() * Vector3::Scale(a->LocalScale(), p);
  }
  return p;
}

// The parent's rotation stands on the left, so the child's turn applies first. Each product is
// normalised to keep rounding from building up along the chain.
Quaternion ChainRotation(const Transform& t) {
  return t.Parent() ? (ChainRotation(*t.Parent()) * t.LocalRotation()).Normalized()
                    : t.LocalRotation();
}

// Multiplies axis by axis and ignores the turns in between, which is also the reading expected of
// LossyScale.
Vector3 ChainScale(const Transform& t) {
  return t.Parent() ? Vector3::Scale(ChainScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}

// Apply is handed the two transforms above the leaf and a separate root, but not the leaf, so the
// leaf's world values can change only through its chain.
struct ChainChange {
  const char* Name;
  std::function<void(Transform& top, Transform& middle, Transform& other)> Apply;
};

// GoogleTest finds this through the argument's namespace. Without it the parameter would be
// printed as raw bytes, which for a std::function can hold addresses that differ from run to run.
void PrintTo(const ChainChange& change, std::ostream* out) {
  *out << change.Name;
}

class WorldValuesAfterAChange : public Placement,
                                public testing::WithParamInterface<ChainChange> {};

// The leaf's world values are read (and kept) first; the change higher up must reach them.
TEST_P(WorldValuesAfterAChange, FollowTheChangeUpTheChain) {
  Transform& top = Make("Top");
  top.SetPosition({1, 2, 3});
  top.SetEulerAngles({10, 20, 30});
  // The uneven scale sits above turned children, so a wrong order of scale and turn shows up in
  // the results.
  top.SetLocalScale({2, 1, 1});
  Transform& middle = Make("Middle", &top);
  middle.SetLocalPosition({0, 1, 0});
  middle.SetLocalEulerAngles({0, 45, 0});
  Transform& leaf = Make("Leaf", &middle);
  leaf.SetLocalPosition({0.5f, 0, 2});
  Transform& other = Make("Other");
  other.SetPosition({-4, 0, 1});
  other.SetEulerAngles({0, 90, 0});
  (void)leaf.Position(), (void)leaf.Rotation(), (void)leaf.LossyScale(), (void)middle.Forward();
  // Taken after the reads above, so a different stamp later can't be put down to them.
  const std::uint64_t stamp = leaf.WorldStamp();

  GetParam().Apply(top, middle, other);
  EXPECT_NE(leaf.WorldStamp(), stamp);
  ExpectNear(leaf.Position(), ChainPosition(leaf), 1e-5f);
  // Compares a turned vector instead of the quaternions, since q and -q are the same rotation with
  // different components.
  ExpectNear(leaf.Rotation() * Vector3::Forward(), ChainRotation(leaf) * Vector3::Forward(), 1e-5f);
  ExpectNear(leaf.LossyScale(), ChainScale(leaf), 1e-5f);
  ExpectNear(middle.Position(), ChainPosition(middle), 1e-5f);
  // Points go through the kept matrices, which the change must have reached as well.
  for (const Vector3& p : {Vector3{1, 0, 0}, Vector3{-2, 3, 0.5f}}) {
    ExpectNear(leaf.TransformPoint(p), ChainPoint(leaf, p), 1e-4f);
    // The input comes from ChainPoint rather than TransformPoint, so an error shared by the two
    // kept matrices can't cancel itself out.
    ExpectNear(leaf.InverseTransformPoint(ChainPoint(leaf, p)), p, 1e-4f);
    ExpectNear(middle.InverseTransformPoint(ChainPoint(middle, p)), p, 1e-4f);
  }
}

// The cases reach the leaf by different setters, local and world, at the top and in the middle.
// The two that change the middle's parent pass false, so its local values stay and the world
// values below it must move.
INSTANTIATE_TEST_SUITE_P(
    Placement, WorldValuesAfterAChange,
    testing::Values(
        ChainChange{"TopMoved",
                    [](Transform& top, Transform&, Transform&) {
                      top.SetLocalPosition({5, 0, 0});
                    }},
        ChainChange{"TopPlacedInTheWorld",
                    [](Transform& top, Transform&, Transform&) {
                      top.SetPosition({0, 7, 0});
                    }},
        ChainChange{"TopTurned",
                    [](Transform& top, Transform&, Transform&) {
                      top.SetLocalRotation(Quaternion::Euler(0, 90, 0));
                    }},
        ChainChange{"TopTurnedByEuler",
                    [](Transform& top, Transform&, Transform&) {
                      top.SetLocalEulerAngles({45, 0, 0});
                    }},
        ChainChange{"TopRotatedInSelfSpace", [](Transform& top, Transform&,
                                                Transform&) { top.Rotate(Vector3::Up(), 30.0f); }},
        ChainChange{"TopScaled",
                    [](Transform& top, Transform&, Transform&) {
                      top.SetLocalScale({1, 3, 0.5f});
                    }},
        ChainChange{"MiddleScaledInTheWorld",
                    [](Transform&, Transform& m, Transform&) {
                      // The middle starts at a lossy scale of (2, 1, 1) from the top, so reaching
                      // (1, 1, 1) takes a local scale of (0.5, 1, 1).
                      m.SetLossyScale({1, 1, 1});
                    }},
        ChainChange{"MiddleLookingAway",
                    [](Transform&, Transform& m, Transform&) {
                      m.LookAt({10, 0, -10});
                    }},
        ChainChange{"MiddleTurnedAroundAPoint",
                    [](Transform&, Transform& m, Transform&) {
                      m.RotateAround({0, 0, 0}, Vector3::Up(), 60);
                    }},
        ChainChange{"MiddleTranslated",
                    [](Transform&, Transform& m, Transform&) {
                      m.Translate({0, 0, 3});
                    }},
        ChainChange{"MiddlePlacedAndTurnedAtOnce",
                    [](Transform&, Transform& m, Transform&) {
                      m.SetPositionAndRotation({2, 0, 1}, Quaternion::Euler(0, 0, 40));
                    }},
        ChainChange{"MiddleMovedUnderAnother",
                    [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        ChainChange{"MiddleTakenOutOfTheChain",
                    [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }}),
    CaseName());

// A stamp lets a caller tell whether world values it read earlier still hold, so it must change
// with the chain above and stay still otherwise.
TEST_F(Placement, TheWorldStampHoldsUntilTheChainAboveChanges) {
  Transform& top = Make("Top");
  Transform& middle = Make("Middle", &top);
  Transform& leaf = Make("Leaf", &middle);
  Transform& other = Make("Other");
  const std::uint64_t first = leaf.WorldStamp();
  // Reading world values, and changes outside the chain or below the leaf, leave it.
  (void)leaf.Position(), (void)leaf.Rotation(), (void)middle.InverseTransformPoint({1, 2, 3});
  other.SetPosition({1, 0, 0});
  Make("Below", &leaf).SetLocalPosition({0, 1, 0});
  EXPECT_EQ(leaf.WorldStamp(), first);
  // A change with the leaf's stamp unread since: the middle's own change marked it already.
  middle.SetLocalPosition({0, 1, 0});
  top.SetLocalScale({2, 2, 2});
  // Two changes came since the last read, and one differing stamp is enough to show them.
  const std::uint64_t second = leaf.WorldStamp();
  EXPECT_NE(second, first);
  // Read at the leaf while everything above it is stale: the next change at the top must still
  // come down to it.
  top.SetLocalRotation(Quaternion::Euler(0, 30, 0));
  const std::uint64_t third = leaf.WorldStamp();
  EXPECT_NE(third, second);
  top.SetLocalPosition({0, 0, 5});
  const std::uint64_t fourth = leaf.WorldStamp();
  EXPECT_NE(fourth, third);
  // Each stamp is new: a transform made later never reads one handed out before.
  EXPECT_GT(Make("Later").WorldStamp(), fourth);
}

// Placing at once leaves exactly the local values the two setters leave, with or without a
// turned, unevenly scaled parent (and an unnormalised rotation normalised alike).
TEST_F(Placement, SetPositionAndRotationLeavesWhatTheTwoSettersLeave) {
  Transform& parent = Make("Parent");
  parent.SetPosition({3, -1, 2});
  parent.SetEulerAngles({30, 45, 10});
  parent.SetLocalScale({2, 0.5f, 3});
  const Vector3 position{1.5f, 2.25f, -0.75f};
  // Its length is about 1.81, not 1, so both paths have to normalise it.
  const Quaternion rotation{0.3f, -0.2f, 0.5f, 1.7f};
  // The null needs its cast because a braced list in a range for must have one element type.
  for (Transform* above : {&parent, static_cast<Transform*>(nullptr)}) {
    Transform& apart = Make("Apart", above);
    // The two setters don't disturb each other: turning an object about its own origin leaves its
    // world position as set.
    apart.SetPosition(position);
    apart.SetRotation(rotation);
    Transform& together = Make("Together", above);
    together.SetPositionAndRotation(position, rotation);
    EXPECT_EQ(together.LocalPosition(), apart.LocalPosition());
    EXPECT_EQ(together.LocalRotation(), apart.LocalRotation());
    EXPECT_EQ(together.Position(), apart.Position());
  }
}

}  // namespace
}  // namespace klonkeroo::test
