/*
 * Builds each collider's local shape from its fields and does the geometry on it. The Shape()
 * overrides fill a ColliderShape, ScaleShape stretches it by the object's scale, and ClosestPoint
 * places the result in the world and measures there. AttachedRigidbody needs no shape: it climbs
 * the hierarchy.
 */
#include <algorithm>
#include <cmath>

#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace klonkeroo {
namespace {

Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// 0, 1 or 2: the local axis a capsule lies along.
int CapsuleAxis(const ColliderShape& shape) {
  // A capsule is built along y and then turned, so the turned up vector shows its axis. Dropping
  // the signs makes -x count as x.
  const Vector3 a = Abs(shape.Rotation * Vector3::Up());
  if (a.x >= a.y && a.x >= a.z) return 0;
  return a.y >= a.z ? 1 : 2;
}

float AxisOf(const Vector3& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 OnSphere(const Vector3& center, float radius, const Vector3& point) {
  const Vector3 d = point - center;
  const float length = d.Magnitude();
  // With a radius of zero or more, this also keeps a zero length out of the division below. For
  // radius 2 and a point 4 away, the offset is halved.
  if (length <= radius) return point;
  return center + d * (radius / length);
}

}  // namespace

ColliderShape ScaleShape(ColliderShape shape, const Vector3& scale) {
  const Vector3 s = Abs(scale);
  switch (shape.Type) {
    case ColliderShape::Kind::Sphere:
      shape.Radius *= std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Kind::Box:
      shape.HalfExtents = Vector3::Scale(shape.HalfExtents, s);
      break;
    case ColliderShape::Kind::Capsule: {
      // Example along y: radius 0.5 and half segment 0.5 under scale (2, 3, 1) become radius 1 and
      // half segment 1.5.
      const int axis = CapsuleAxis(shape);
      float across = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, AxisOf(s, i));
      }
      shape.Radius *= across;
      shape.HalfSegment *= AxisOf(s, axis);
      break;
    }
  }
  return shape;
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
  const Transform& t = GetTransform();
  const ColliderShape shape = ScaleShape(Shape(), t.LossyScale());
  const Vector3 center = t.TransformPoint(shape.Center);
  const Quaternion rotation = t.Rotation() * shape.Rotation;
  switch (shape.Type) {
    case ColliderShape::Kind::Sphere:
      return OnSphere(center, shape.Radius, worldPoint);
    case ColliderShape::Kind::Box: {
      // The box is aligned to the axes only in its own frame, so the point is turned into it,
      // clamped and turned back. std::clamp needs low <= high, which the absolute values taken in
      // Shape() and ScaleShape ensure.
      const Vector3 local = rotation.Inverse() * (worldPoint - center);
      const Vector3& h = shape.HalfExtents;
      const Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                            std::clamp(local.z, -h.z, h.z)};
      return center + rotation * clamped;
    }
    case ColliderShape::Kind::Capsule: {
      const Vector3 axis = rotation * Vector3::Up();
      // The nearest point of the inner segment becomes the centre of a sphere, which reduces the
      // capsule to the sphere case.
      const float along = std::clamp(Vector3::Dot(worldPoint - center, axis), -shape.HalfSegment,
                                     shape.HalfSegment);
      return OnSphere(center + axis * along, shape.Radius, worldPoint);
    }
  }
  return worldPoint;
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
    // A disabled body does not end the search; one further up may still own the collider.
    if (body != nullptr && body->IsActiveAndEnabled()) return body;
  }
  return nullptr;
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Sphere;
  shape.Center = Center;
  shape.Radius = Radius;
  return shape;
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Box;
  shape.Center = Center;
  shape.HalfExtents = Abs(Size) * 0.5f;
  return shape;
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.Type = ColliderShape::Kind::Capsule;
  shape.Center = Center;
  shape.Radius = std::fabs(Radius);
  // Height includes both round ends: height 2 with radius 0.5 leaves 0.5, while height 0.8 would
  // go negative and becomes 0, a sphere.
  shape.HalfSegment = std::max(0.0f, Height * 0.5f - shape.Radius);
  if (Direction == CapsuleDirection::X)
    shape.Rotation = Quaternion::AngleAxis(-90.0f, Vector3::Forward());
  if (Direction == CapsuleDirection::Z)
    shape.Rotation = Quaternion::AngleAxis(90.0f, Vector3::Right());
  return shape;
}

}  // namespace klonkeroo
