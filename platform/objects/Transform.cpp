/*
 * Keeps each placement as local values and works the world values out on demand, through the
 * parent chain, into caches guarded by the bits of _worldStale. A setter writes local values and
 * then marks the caches here and below as stale; a getter refreshes its cache after asking the
 * parent for the same value. World setters first convert into the parent's space, so they too end
 * as local writes. Re-parenting finishes in World, which moves the object to the new parent's
 * scene and works out anew whether it is active.
 */
#include "platform/objects/Transform.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/objects/World.h"

namespace klonkeroo {

// The early exit needs all the asked bits set. A move asks for 1, 8 and 16, so 25: a second move
// before any read stops at once, but a turn asks for 27 and still goes down, since the rotation
// bit is missing.
void Transform::MarkWorldStale(unsigned char values) {
  if ((_worldStale & values) == values) return;
  _worldStale |= values;
  for (Transform* child : _children) child->MarkWorldStale(values);
}

namespace {

// Where the local axes of a unit rotation point.
void Axes(const Quaternion& q, Vector3& x, Vector3& y, Vector3& z) {
  // Holds only for a unit quaternion. A quarter turn about z has z = w = 0.7071, so zz and wz are
  // 0.5: x comes out as (0, 1, 0) and y as (-1, 0, 0).
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  x = {1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)};
  y = {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)};
  z = {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)};
}

}  // namespace

const Transform::Affine& Transform::LocalToWorld() const {
  if (_worldStale & kStalePosition) {
    Affine local;
    Axes(_localRotation, local.X, local.Y, local.Z);
    local.X = local.X * _localScale.x;
    local.Y = local.Y * _localScale.y;
    local.Z = local.Z * _localScale.z;
    local.Origin = _localPosition;
    // The local placement applies first, then the parent's: under a parent at x = 10 scaled by 2,
    // a child at local x = 1 lands at 10 + 2 * 1 = 12.
    _localToWorld = _parent ? _parent->LocalToWorld().Then(local) : local;
    _worldStale &= ~kStalePosition;
  }
  return _localToWorld;
}

const Transform::Affine& Transform::WorldToLocal() const {
  if (_worldStale & kStaleInverse) {
    // Unscaled, unturned, unmoved: the rows of the rotation are the axes of its inverse. An axis
    // scaled to nothing maps every point to 0 on it.
    Vector3 x, y, z;
    Axes(_localRotation, x, y, z);
    auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    const Vector3 d{inverse(_localScale.x), inverse(_localScale.y), inverse(_localScale.z)};
    Affine local;
    local.X = {x.x * d.x, y.x * d.y, z.x * d.z};
    local.Y = {x.y * d.x, y.y * d.y, z.y * d.z};
    local.Z = {x.z * d.x, y.z * d.y, z.z * d.z};
    // The position is carried through the inverse turn and scale before it is negated: position 10
    // with scale 2 gives an origin of -5, so the point 12 maps to 12 / 2 - 5 = 1.
    local.Origin = -local.Turn(_localPosition);
    // The reverse order of LocalToWorld: a world point has to be in the parent's space before the
    // local inverse can take it further.
    _worldToLocal = _parent ? local.Then(_parent->WorldToLocal()) : local;
    _worldStale &= ~kStaleInverse;
  }
  return _worldToLocal;
}

Vector3 Transform::Position() const {
  return LocalToWorld().Origin;
}

void Transform::SetPosition(const Vector3& world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  Moved();
}

Quaternion Transform::Rotation() const {
  if (_worldStale & kStaleRotation) {
    _worldRotation = _parent ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
    _worldStale &= ~kStaleRotation;
  }
  return _worldRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Quaternion q = world.Normalized();
  _localRotation = _parent ? (_parent->Rotation().Inverse() * q).Normalized() : q;
  Turned();
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation) {
  const Quaternion q = worldRotation.Normalized();
  if (_parent != nullptr) {
    _localPosition = _parent->InverseTransformPoint(world);
    _localRotation = (_parent->Rotation().Inverse() * q).Normalized();
  } else {
    _localPosition = world;
    _localRotation = q;
  }
  // Turned marks everything that Moved would, so it covers the new position too.
  Turned();
}

std::uint64_t Transform::WorldStamp() const {
  if (_worldStale & kStaleStamp) {
    // After the parent's, as every world value: a fresh stamp has only fresh stamps above it, so
    // a change anywhere up the chain is marked down to here. One count for all transforms, so a
    // stamp never comes back.
    static std::uint64_t stamps = 0;
    if (_parent != nullptr) _parent->WorldStamp();
    _worldStamp = ++stamps;
    _worldStale &= ~kStaleStamp;
  }
  return _worldStamp;
}

Vector3 Transform::LossyScale() const {
  if (_worldStale & kStaleScale) {
    _worldScale = _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
    _worldStale &= ~kStaleScale;
  }
  return _worldScale;
}

void Transform::SetLossyScale(const Vector3& world) {
  if (_parent == nullptr) {
    _localScale = world;
    Scaled();
    return;
  }
  const Vector3 ps = _parent->LossyScale();
  auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
  _localScale = {divide(world.x, ps.x), divide(world.y, ps.y), divide(world.z, ps.z)};
  Scaled();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return LocalToWorld().Apply(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return WorldToLocal().Apply(world);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  const Vector3 direction = worldPoint - Position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // was.
  if (direction.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // A turn about the object's own axes multiplies on the right of the local rotation and needs
  // nothing from the parent; one about the world axes multiplies on the left of the world
  // rotation.
  if (relativeTo == Space::Self) {
    _localRotation = (_localRotation * turn).Normalized();
    Turned();
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    _localRotation = (_localRotation * turn).Normalized();
    Turned();
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Swings the offset from the point: at (1, 0, 0), half a turn about y around the origin gives
  // (-1, 0, 0). The rotation below then turns the object by the same amount.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
  // TransformDirection turns but does not scale, so an offset of 1 along an own axis is one world
  // unit whatever the scale.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

// A transform counts as its own child here, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return true;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Debug::EngineError("SetParent: '" + GetGameObject().Path() + "' cannot become a child of '" +
                       parent->GetGameObject().Path() + "', its own descendant");
    return false;
  }
  // Read before the links change, because afterwards these getters would answer through the new
  // parent.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent != nullptr) parent->_children.push_back(this);
  // DetachFromParent marks nothing on a former root, whose caches may still be fresh.
  MarkWorldStale(kAllStale);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    SetLossyScale(worldScale);
  }
  // Comes last, so hooks woken by the new parent's state see the final placement.
  GetGameObject().GetWorld().ParentChanged(GetGameObject());
  return true;
}

void Transform::DetachFromParent() {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  MarkWorldStale(kAllStale);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return *t;
}

std::size_t Transform::SiblingIndex() const {
  if (_parent == nullptr) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts the siblings without this one: moving A to 1 in A, B, C gives B, A, C, and an
  // index past the end puts it last.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                  this);
}

// Takes one name per turn: "Hands/Bat" looks for "Hands", then for "Bat" below it. Of children
// sharing a name only the first is followed, with no way back to the others. An empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->_children) {
      if (child->GetGameObject().Name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace klonkeroo
