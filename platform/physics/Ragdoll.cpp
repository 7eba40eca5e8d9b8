/*
 * Builds a jointed figure of boxes and capsules from a fixed table of bones. BuildRagdoll walks
 * the table once, creating for each row an object with a collider and a body, plus a joint to the
 * parent's body for every bone but the pelvis. Parents must come first, because a child looks up
 * its parent's transform and body among those already made. The returned Ragdoll holds references
 * to the root and the bodies, through which SetKinematic later switches the whole figure.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/objects/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"

namespace klonkeroo {
namespace {

using B = RagdollBone;
using D = CapsuleDirection;

// One row per bone, parents before children, for a 1.8 m body. Capsules have a Height; boxes
// have a Size. Mass shares are normalised over the rows.
struct BoneRow {
  const char* Name;
  B Bone;
  B Parent;       // Pelvis's own row names itself: it has no parent bone
  Vector3 Joint;  // in the parent bone's space
  // Selects which shape fields count: Size when true; Radius, Height and Direction when false.
  // Center applies to both.
  bool Box;
  Vector3 Size;  // box edges
  float Radius;  // capsule
  // Full length including the round ends: an upper arm of 0.3 with radius 0.05 has an inner
  // segment of 0.2.
  float Height;
  D Direction;
  Vector3 Center;
  float MassShare;
  JointKind Kind;
  // In cone-twist rows with a parent it points along the bone, away from the joint; in hinge rows
  // it lies across the bone.
  Vector3 Axis;        // of the joint, in the bone's space
  // Hinge rows leave these at zero, and cone-twist rows do the same with Low and High. The pelvis
  // gets no joint, so its values are not used.
  float Swing, Twist;  // cone-twist limits, degrees
  float Low, High;     // hinge limits, degrees
};

// Row order must match the values of RagdollBone, since BoneName indexes the table directly.
// Offsets add up along the chain: the left hand's joint sits at x = -0.2 - 0.3 - 0.28 = -0.78 from
// the middle. The arms extend sideways and the legs down. Both elbows turn about +y, so their
// ranges are mirrored (-140 to 0 and 0 to 140) to fold the same way; the knees share one range
// because both legs point down.
constexpr BoneRow kRows[Ragdoll::kBoneCount] = {
    {"Pelvis",
     B::Pelvis,
     B::Pelvis,
     {0, 1.0f, 0},
     true,
     {0.32f, 0.2f, 0.2f},
     0,
     0,
     D::Y,
     {0, 0, 0},
     0.15f,
     JointKind::ConeTwist,
     {0, 1, 0},
     0,
     0,
     0,
     0},
    {"Spine",
     B::Spine,
     B::Pelvis,
     {0, 0.1f, 0},
     true,
     {0.28f, 0.2f, 0.18f},
     0,
     0,
     D::Y,
     {0, 0.1f, 0},
     0.12f,
     JointKind::ConeTwist,
     {0, 1, 0},
     20,
     15,
     0,
     0},
    {"Chest",
     B::Chest,
     B::Spine,
     {0, 0.2f, 0},
     true,
     {0.34f, 0.26f, 0.2f},
     0,
     0,
     D::Y,
     {0, 0.13f, 0},
     0.15f,
     JointKind::ConeTwist,
     {0, 1, 0},
     20,
     15,
     0,
     0},
    {"Neck",
     B::Neck,
     B::Chest,
     {0, 0.26f, 0},
     false,
     {},
     0.05f,
     0.12f,
     D::Y,
     {0, 0.05f, 0},
     0.02f,
     JointKind::ConeTwist,
     {0, 1, 0},
     30,
     30,
     0,
     0},
    {"Head",
     B::Head,
     B::Neck,
     {0, 0.1f, 0},
     false,
     {},
     0.1f,
     0.24f,
     D::Y,
     {0, 0.12f, 0},
     0.07f,
     JointKind::ConeTwist,
     {0, 1, 0},
     30,
     40,
     0,
     0},
    {"UpperArm.L",
     B::UpperArmLeft,
     B::Chest,
     {-0.2f, 0.2f, 0},
     false,
     {},
     0.05f,
     0.3f,
     D::X,
     {-0.15f, 0, 0},
     0.03f,
     JointKind::ConeTwist,
     {-1, 0, 0},
     70,
     40,
     0,
     0},
    {"LowerArm.L",
     B::LowerArmLeft,
     B::UpperArmLeft,
     {-0.3f, 0, 0},
     false,
     {},
     0.045f,
     0.28f,
     D::X,
     {-0.14f, 0, 0},
     0.02f,
     JointKind::Hinge,
     {0, 1, 0},
     0,
     0,
     -140,
     0},
    {"Hand.L",
     B::HandLeft,
     B::LowerArmLeft,
     {-0.28f, 0, 0},
     true,
     {0.16f, 0.04f, 0.08f},
     0,
     0,
     D::X,
     {-0.08f, 0, 0},
     0.01f,
     JointKind::ConeTwist,
     {-1, 0, 0},
     40,
     20,
     0,
     0},
    {"UpperArm.R",
     B::UpperArmRight,
     B::Chest,
     {0.2f, 0.2f, 0},
     false,
     {},
     0.05f,
     0.3f,
     D::X,
     {0.15f, 0, 0},
     0.03f,
     JointKind::ConeTwist,
     {1, 0, 0},
     70,
     40,
     0,
     0},
    {"LowerArm.R",
     B::LowerArmRight,
     B::UpperArmRight,
     {0.3f, 0, 0},
     false,
     {},
     0.045f,
     0.28f,
     D::X,
     {0.14f, 0, 0},
     0.02f,
     JointKind::Hinge,
     {0, 1, 0},
     0,
     0,
     0,
     140},
    {"Hand.R",
     B::HandRight,
     B::LowerArmRight,
     {0.28f, 0, 0},
     true,
     {0.16f, 0.04f, 0.08f},
     0,
     0,
     D::X,
     {0.08f, 0, 0},
     0.01f,
     JointKind::ConeTwist,
     {1, 0, 0},
     40,
     20,
     0,
     0},
    {"UpperLeg.L",
     B::UpperLegLeft,
     B::Pelvis,
     {-0.1f, -0.05f, 0},
     false,
     {},
     0.07f,
     0.45f,
     D::Y,
     {0, -0.22f, 0},
     0.1f,
     JointKind::ConeTwist,
     {0, -1, 0},
     50,
     20,
     0,
     0},
    {"LowerLeg.L",
     B::LowerLegLeft,
     B::UpperLegLeft,
     {0, -0.45f, 0},
     false,
     {},
     0.055f,
     0.45f,
     D::Y,
     {0, -0.22f, 0},
     0.05f,
     JointKind::Hinge,
     {1, 0, 0},
     0,
     0,
     0,
     140},
    {"UpperLeg.R",
     B::UpperLegRight,
     B::Pelvis,
     {0.1f, -0.05f, 0},
     false,
     {},
     0.07f,
     0.45f,
     D::Y,
     {0, -0.22f, 0},
     0.1f,
     JointKind::ConeTwist,
     {0, -1, 0},
     50,
     20,
     0,
     0},
    {"LowerLeg.R",
     B::LowerLegRight,
     B::UpperLegRight,
     {0, -0.45f, 0},
     false,
     {},
     0.055f,
     0.45f,
     D::Y,
     {0, -0.22f, 0},
     0.05f,
     JointKind::Hinge,
     {1, 0, 0},
     0,
     0,
     0,
     140},
};

}  // namespace

std::string_view Ragdoll::BoneName(RagdollBone bone) {
  // There is no range check, so the value must name a real bone. The view points at a string
  // literal and stays valid for the whole run.
  return kRows[static_cast<int>(bone)].Name;
}

void Ragdoll::SetKinematic(bool kinematic) const {
  for (const Ref<Rigidbody>& bone : Bones) {
    // Bones whose body no longer exists are skipped. The flag is just stored here; the physics
    // world reads it when it next syncs.
    if (Rigidbody* body = bone.Get()) body->IsKinematic = kinematic;
  }
}

Ragdoll BuildRagdoll(World& world, Transform* parent, const RagdollSettings& settings) {
  // Scales lengths alone, not angles or masses: a height of 0.9 gives 0.5 and puts the pelvis 0.5
  // above the root.
  const float scale = settings.Height / 1.8f;
  float shares = 0.0f;
  // The shares add up to 0.93, not 1. Dividing by the sum makes the bones total settings.Mass: at
  // 93, the pelvis gets 93 * 0.15 / 0.93 = 15.
  for (const BoneRow& row : kRows) shares += row.MassShare;
  const int layer =
      settings.Layer >= 0 ? settings.Layer : world.ProjectTags().NameToLayer("EnemyParts");

  Ragdoll ragdoll;
  // The root gets no collider, body, layer or tag; it places the figure and gives the pelvis a
  // parent.
  GameObject& root = world.CreateObject(settings.Name, parent);
  root.GetTransform().SetLocalPosition(settings.Position);
  root.GetTransform().SetLocalRotation(settings.Rotation);
  ragdoll.Root = Ref<GameObject>(&root);
  std::array<Transform*, Ragdoll::kBoneCount> made{};
  for (const BoneRow& row : kRows) {
    const bool isPelvis = row.Bone == B::Pelvis;
    Transform* above = isPelvis ? &root.GetTransform() : made[static_cast<int>(row.Parent)];
    GameObject& bone = world.CreateObject(row.Name, above);
    if (layer >= 0) bone.SetLayer(layer);
    if (!settings.BoneTag.empty()) bone.SetTag(settings.BoneTag);
    bone.GetTransform().SetLocalPosition(row.Joint * scale);
    if (row.Box) {
      auto& box = bone.AddComponent<BoxCollider>();
      box.Size = row.Size * scale;
      box.Center = row.Center * scale;
    } else {
      auto& capsule = bone.AddComponent<CapsuleCollider>();
      capsule.Radius = row.Radius * scale;
      capsule.Height = row.Height * scale;
      capsule.Direction = row.Direction;
      capsule.Center = row.Center * scale;
    }
    // Each bone has its own body, so its collider attaches to that one and not to a body higher
    // up. Fields may be set after the component is added, because the physics world reads them at
    // its next step or query.
    auto& body = bone.AddComponent<Rigidbody>();
    body.Mass = settings.Mass * row.MassShare / shares;
    body.IsKinematic = settings.Kinematic;
    if (!isPelvis) {
      auto& joint = bone.AddComponent<CharacterJoint>();
      // The parent's row has been completed by now, so its Rigidbody exists. Anchor is not set and
      // keeps its default.
      joint.ConnectedBody = Ref<Rigidbody>(
          made[static_cast<int>(row.Parent)]->GetGameObject().GetComponent<Rigidbody>());
      joint.Kind = row.Kind;
      joint.Axis = row.Axis;
      joint.SwingLimit = row.Swing;
      joint.TwistLimit = row.Twist;
      joint.LowLimit = row.Low;
      joint.HighLimit = row.High;
    }
    // Must be stored before the next row, which may hang from this bone. Indexing by Bone rather
    // than by row position matches the lookup by Parent above.
    made[static_cast<int>(row.Bone)] = &bone.GetTransform();
    ragdoll.Bones[static_cast<int>(row.Bone)] = Ref<Rigidbody>(&body);
  }
  return ragdoll;
}

}  // namespace klonkeroo
