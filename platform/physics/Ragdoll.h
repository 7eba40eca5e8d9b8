#pragma once
// The one builder of the game's humanoid ragdoll: fifteen bones, each with a Rigidbody, a
// capsule or box collider and (all but the pelvis) a CharacterJoint to its parent bone. Enemies,
// tests and benchmarks all build it here, so they simulate the same body.
//
// Bones stand in a T pose facing +z, feet on the parent's origin. Each bone's object sits at
// the joint with its parent bone; its collider lies along the limb from there.

#include <array>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace klonkeroo {

class Transform;
class World;

struct RagdollSettings {
  std::string Name = "Ragdoll";
  Vector3 Position;  // of the feet, in the parent's space
  Quaternion Rotation;
  float Height = 1.8f;    // metres; every bone scales with it
  float Mass = 70.0f;     // kilograms, shared out over the bones
  bool Kinematic = true;  // alive: the bones follow their transforms
  int Layer = -1;         // of every bone; -1 takes the project's "EnemyParts" layer, if any
  std::string BoneTag;    // of every bone; empty leaves them untagged
};

enum class RagdollBone : int {
  Pelvis,
  Spine,
  Chest,
  Neck,
  Head,
  UpperArmLeft,
  LowerArmLeft,
  HandLeft,
  UpperArmRight,
  LowerArmRight,
  HandRight,
  UpperLegLeft,
  LowerLegLeft,
  UpperLegRight,
  LowerLegRight,
};

struct Ragdoll {
  static constexpr int kBoneCount = 15;

  Ref<GameObject> Root;  // holds the pelvis; carries no body of its own
  std::array<Ref<Rigidbody>, kBoneCount> Bones;

  Rigidbody* Bone(RagdollBone bone) const { return Bones[static_cast<int>(bone)].Get(); }
  // Alive (kinematic) or fallen (dynamic): every bone at once.
  void SetKinematic(bool kinematic) const;
  static std::string_view BoneName(RagdollBone bone);
};

Ragdoll BuildRagdoll(World& world, Transform* parent, const RagdollSettings& settings);

}  // namespace klonkeroo
