#pragma once
// Placement of a GameObject: local position, rotation and scale relative to its parent.
// World values are derived through the parent chain on demand and kept until this transform or
// one of its ancestors changes: a body, a bar and a camera asking for the same bone's place in
// one frame walk its chain once. Points go to and from the world through kept matrices, so a
// bone deep in a figure is placed in one step rather than one per ancestor.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Moved();
  }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) {
    _localRotation = q.Normalized();
    Turned();
  }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) {
    _localRotation = Quaternion::Euler(degrees);
    Turned();
  }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) {
    _localScale = s;
    Scaled();
  }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  // Both at once, as SetPosition then SetRotation would leave them, with one pass over the
  // children instead of two (the physics write-back places every simulated bone each step).
  void SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation);
  // A number that stays the same while the world placement (position, rotation, scale) stays
  // the same, and changes when this transform or an ancestor is changed: whoever keeps a
  // placement worked out from this transform can tell it still holds without working it out.
  std::uint64_t WorldStamp() const;
  // Each angle in [0, 360).
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // Product of the scales up the chain (exact only without rotated, unevenly scaled parents).
  Vector3 LossyScale() const;
  // Sets the local scale so LossyScale() reads `world` (axes of a zero parent scale keep it).
  void SetLossyScale(const Vector3& world);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const {
    return Rotation().Inverse() * world;
  }

  // Turns Forward towards the point, keeping Up as close to `up` as possible.
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::Up());
  void LookAt(const Transform& target, const Vector3& up = Vector3::Up()) {
    LookAt(target.Position(), up);
  }
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void Translate(const Vector3& offset, Space relativeTo = Space::Self);

  Transform* Parent() const { return _parent; }
  // Re-parents, keeping the world placement when `worldPositionStays`. Refused (logged)
  // when the new parent is this transform or one of its descendants.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  std::size_t ChildCount() const { return _children.size(); }
  Transform* GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
  }
  const std::vector<Transform*>& Children() const { return _children; }
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // A descendant by name path ("Hands/Bat"), or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class GameObject;
  friend class World;
  // A placement as three axes and an origin: the images of the local x, y and z axes and of the
  // local origin. Unevenly scaled, rotated parents included, which no position-rotation-scale
  // triple can carry down a chain.
  struct Affine {
    Vector3 X, Y, Z, Origin;
    Vector3 Apply(const Vector3& p) const { return Origin + X * p.x + Y * p.y + Z * p.z; }
    Vector3 Turn(const Vector3& d) const { return X * d.x + Y * d.y + Z * d.z; }
    // `inner` first, then this.
    Affine Then(const Affine& inner) const {
      return {Turn(inner.X), Turn(inner.Y), Turn(inner.Z), Apply(inner.Origin)};
    }
  };
  enum : unsigned char {
    kStalePosition = 1,  // the position and the local-to-world matrix
    kStaleRotation = 2,
    kStaleScale = 4,
    kStaleInverse = 8,  // the world-to-local matrix
    kStaleStamp = 16,   // WorldStamp
    kAllStale = 31
  };
  void DetachFromParent();
  // Each world value is worked out only when asked for, and only after the parent's same value:
  // so a stale value has only stale values below it, and marking stops at the first transform
  // whose values in question are stale already. Any change stales both matrices below; a move
  // stales positions below, a turn or a scale also the positions of the children, which hang
  // off it.
  void MarkWorldStale(unsigned char values);
  void Moved() { MarkWorldStale(kStalePosition | kStaleInverse | kStaleStamp); }
  void Turned() { MarkWorldStale(kStalePosition | kStaleRotation | kStaleInverse | kStaleStamp); }
  void Scaled() { MarkWorldStale(kStalePosition | kStaleScale | kStaleInverse | kStaleStamp); }
  const Affine& LocalToWorld() const;
  const Affine& WorldToLocal() const;

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // The world values as the chain gives them.
  mutable unsigned char _worldStale = kAllStale;
  mutable Affine _localToWorld;  // its origin is the world position
  mutable Affine _worldToLocal;
  mutable Quaternion _worldRotation;
  mutable Vector3 _worldScale;
  mutable std::uint64_t _worldStamp = 0;
};

}  // namespace klonkeroo

#include "platform/objects/ObjectTemplates.h"
