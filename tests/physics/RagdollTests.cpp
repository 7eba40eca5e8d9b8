// The shared ragdoll: fifteen named bones that stand still while alive and, once dynamic,
// fall to the floor with every joint holding its bones together.

#include <cmath>
#include <set>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Ragdoll.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

class Ragdolls : public PhysicsTest {
 protected:
  Ragdoll Build(bool kinematic) {
    RagdollSettings settings;
    settings.Kinematic = kinematic;
    settings.BoneTag = "EnemyBone";
    return BuildRagdoll(world, nullptr, settings);
  }

  // How far each joint has come apart: the child bone's origin against the point of its
  // parent bone where it was attached at rest.
  struct Attachment {
    const Transform* Child;
    const Transform* Parent;
    Vector3 RestInParent;
  };
  static std::vector<Attachment> Attachments(const Ragdoll& ragdoll) {
    std::vector<Attachment> found;
    for (const Ref<Rigidbody>& bone : ragdoll.Bones) {
      const CharacterJoint* joint = bone->GetComponent<CharacterJoint>();
      if (joint == nullptr) continue;
      const Transform& parent = joint->ConnectedBody->GetTransform();
      found.push_back({&bone->GetTransform(), &parent,
                       parent.InverseTransformPoint(bone->GetTransform().Position())});
    }
    return found;
  }
  static float WorstGap(const std::vector<Attachment>& attachments) {
    float worst = 0.0f;
    for (const Attachment& a : attachments) {
      worst = std::max(
          worst, Vector3::Distance(a.Child->Position(), a.Parent->TransformPoint(a.RestInParent)));
    }
    return worst;
  }
};

TEST_F(Ragdolls, HaveFifteenNamedBonesEachWithBodyColliderAndAJointToItsParent) {
  const Ragdoll ragdoll = Build(true);
  std::set<std::string> names;
  int joints = 0;
  for (int i = 0; i < Ragdoll::kBoneCount; ++i) {
    Rigidbody* body = ragdoll.Bones[i].Get();
    ASSERT_NE(body, nullptr);
    names.insert(body->GetGameObject().Name());
    EXPECT_EQ(body->GetGameObject().Name(), Ragdoll::BoneName(static_cast<RagdollBone>(i)));
    EXPECT_NE(body->GetComponent<Collider>(), nullptr);
    EXPECT_EQ(body->GetGameObject().Layer(), kEnemyParts);
    EXPECT_TRUE(body->GetGameObject().CompareTag("EnemyBone"));
    if (const CharacterJoint* joint = body->GetComponent<CharacterJoint>()) {
      ++joints;
      // Jointed to the bone right above it in the hierarchy.
      EXPECT_EQ(&joint->ConnectedBody->GetTransform(), body->GetTransform().Parent());
    }
  }
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(joints, 14);
}

TEST_F(Ragdolls, StandStillWhileAliveAndFallAsOneWhenKilled) {
  CreateFloor();
  const Ragdoll ragdoll = Build(true);
  Rigidbody& pelvis = *ragdoll.Bone(RagdollBone::Pelvis);
  Rigidbody& head = *ragdoll.Bone(RagdollBone::Head);
  const Vector3 standing = head.GetTransform().Position();
  const auto attachments = Attachments(ragdoll);
  Simulate(1.0f);
  EXPECT_EQ(head.GetTransform().Position(), standing);

  ragdoll.SetKinematic(false);
  pelvis.Velocity = {0, 0, 1.5f};
  float worst = 0.0f;
  for (int i = 0; i < 192; ++i) {
    Steps(1);
    worst = std::max(worst, WorstGap(attachments));
  }
  // Down on the floor: the head near the ground, nothing sunk through it.
  EXPECT_LT(head.GetTransform().Position().y, 0.5f);
  for (const Ref<Rigidbody>& bone : ragdoll.Bones) {
    const Vector3 p = bone->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(p.y, -0.05f) << bone->GetGameObject().Name();
  }
  // Every joint held: no bone drifted more than a few centimetres from its socket.
  EXPECT_LT(worst, 0.05f);
}

TEST_F(Ragdolls, KeepTheirJointLimitsWhenFlung) {
  const Ragdoll ragdoll = Build(false);
  const auto attachments = Attachments(ragdoll);
  ragdoll.Bone(RagdollBone::HandLeft)->Velocity = {-20, 10, 0};
  ragdoll.Bone(RagdollBone::LowerLegRight)->Velocity = {0, 0, 15};
  float worst = 0.0f;
  for (int i = 0; i < 64; ++i) {
    Steps(1);
    worst = std::max(worst, WorstGap(attachments));
  }
  EXPECT_LT(worst, 0.1f);
  // The elbow is a hinge: the lower arm turns about the upper arm's vertical only.
  const Transform& upper = ragdoll.Bone(RagdollBone::UpperArmLeft)->GetTransform();
  const Transform& lower = ragdoll.Bone(RagdollBone::LowerArmLeft)->GetTransform();
  const Vector3 hingeInUpper = upper.InverseTransformDirection(lower.Up());
  EXPECT_GT(std::fabs(hingeInUpper.y), 0.95f);
}

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

// Two runs of the same fall land every bone on the same bits: nothing in the layer depends on
// addresses or hash order.
std::vector<Vector3> FallOnce() {
  TempDirectory assets;
  assets.Write("project.json", test::kBareProject);
  Engine engine(assets.Path());
  engine.GetTime().FixedDeltaTime = 1.0f / 64;
  auto physics = PhysicsWorld::Install(engine);
  World& world = engine.GetWorld();
  GameObject& floor = world.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().Size = {40, 1, 40};
  std::vector<Ragdoll> ragdolls;
  for (int i = 0; i < 3; ++i) {
    RagdollSettings settings;
    settings.Kinematic = false;
    settings.Position = {0.4f * static_cast<float>(i), 0.5f * static_cast<float>(i), 0};
    settings.Rotation = Quaternion::Euler(0, 40.0f * static_cast<float>(i), 0);
    ragdolls.push_back(BuildRagdoll(world, nullptr, settings));
  }
  for (int i = 0; i < 128; ++i) engine.Frame(1.0f / 64);
  std::vector<Vector3> poses;
  for (const Ragdoll& ragdoll : ragdolls) {
    for (const Ref<Rigidbody>& bone : ragdoll.Bones)
      poses.push_back(bone->GetTransform().Position());
  }
  return poses;
}

TEST(RagdollReplay, TheSameFallEndsTheSameWay) {
  const std::vector<Vector3> first = FallOnce();
  const std::vector<Vector3> second = FallOnce();
  ASSERT_EQ(first.size(), 45u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace klonkeroo::test
