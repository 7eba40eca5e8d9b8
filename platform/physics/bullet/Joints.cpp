// Joints between two bodies, made once both bodies are in Bullet and remade when either body
// is rebuilt. The rest pose is taken from the transforms the first time.

#include <algorithm>
#include <numbers>
#include <unordered_map>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/bullet/Impl.h"

namespace klonkeroo::physics {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

btTransform ObjectFrame(const Transform& t) {
  return ToBt(t.Position(), t.Rotation());
}

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

void WorldImpl::SyncJoints() {
  if (JointOrderDirty) {
    // Parents first, so that pulling a bone back to its joint carries the bones below it; and
    // the joints of one figure side by side, in the order of its bodies, so that holding them
    // together after the step visits one figure's bodies while they are in the cache.
    struct Order {
      std::uint64_t Figure = 0;
      int Depth = 0;
    };
    std::unordered_map<const JointRecord*, Order> order;
    for (const auto& j : Joints) {
      const auto it = BodyByObject.find(&j->Owner->GetGameObject());
      order[j.get()] = {it != BodyByObject.end() ? it->second->FigureRank : 0, DepthOf(*j->Place)};
    }
    std::stable_sort(Joints.begin(), Joints.end(), [&](const auto& x, const auto& y) {
      const Order& ox = order.at(x.get());
      const Order& oy = order.at(y.get());
      return ox.Figure != oy.Figure ? ox.Figure < oy.Figure : ox.Depth < oy.Depth;
    });
    JointOrderDirty = false;
  }
  for (auto& record : Joints) {
    JointRecord& j = *record;
    const CharacterJoint& joint = *j.Owner;
    Rigidbody* other = joint.ConnectedBody.Get();
    if (j.LookedUpAt == BodiesChanged && j.LookedUpConnected == other && j.Constraint &&
        j.VersionA == j.A->Version && j.VersionB == j.B->Version) {
      continue;
    }
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    if (auto it = BodyByObject.find(&joint.GetGameObject()); it != BodyByObject.end())
      a = it->second;
    if (other != nullptr) {
      if (auto it = BodyByObject.find(&other->GetGameObject()); it != BodyByObject.end())
        b = it->second;
    }
    j.LookedUpAt = BodiesChanged;
    j.LookedUpConnected = other;
    if (a == nullptr || b == nullptr || a == b || !a->Body || !b->Body) {
      RemoveConstraint(j);
      continue;
    }
    if (j.Constraint && j.A == a && j.B == b && j.VersionA == a->Version &&
        j.VersionB == b->Version) {
      continue;
    }
    RemoveConstraint(j);
    if (!j.HasRest || j.A != a || j.B != b) {
      const Transform& ta = *j.Place;
      const Transform& tb = *b->Place;
      const Vector3 axis = ta.TransformDirection(joint.Axis).Normalized();
      // Bullet twists a cone about the frame's x axis and turns a hinge about its z axis.
      const Vector3 frameAxis =
          joint.Kind == JointKind::Hinge ? Vector3::Forward() : Vector3::Right();
      const btTransform world =
          ToBt(ta.TransformPoint(joint.Anchor), Quaternion::FromToRotation(frameAxis, axis));
      j.RestA = ObjectFrame(ta).inverse() * world;
      j.RestB = ObjectFrame(tb).inverse() * world;
      j.HasRest = true;
    }
    const btTransform frameA = a->Offset.inverse() * j.RestA;
    const btTransform frameB = b->Offset.inverse() * j.RestB;
    if (joint.Kind == JointKind::Hinge) {
      auto hinge = std::make_unique<btHingeConstraint>(*a->Body, *b->Body, frameA, frameB);
      hinge->setLimit(joint.LowLimit * kRadians, joint.HighLimit * kRadians);
      j.Constraint = std::move(hinge);
    } else {
      auto cone = std::make_unique<btConeTwistConstraint>(*a->Body, *b->Body, frameA, frameB);
      cone->setLimit(joint.SwingLimit * kRadians, joint.SwingLimit * kRadians,
                     joint.TwistLimit * kRadians);
      j.Constraint = std::move(cone);
    }
    j.AnchorA = frameA.getOrigin();
    j.AnchorB = frameB.getOrigin();
    // Neighbouring bones overlap at the joint; they must not push each other apart.
    Dynamics->addConstraint(j.Constraint.get(), true);
    j.A = a;
    j.B = b;
    j.BodyA = a->Body.get();
    j.BodyB = b->Body.get();
    j.VersionA = a->Version;
    j.VersionB = b->Version;
    GroupsDirty = true;
  }
  if (GroupsDirty) GroupJointedBodies();
}

void WorldImpl::GroupJointedBodies() {
  GroupsDirty = false;
  const auto root = [](BodyRecord* b) {
    while (b->GroupRoot != b) b = b->GroupRoot;
    return b;
  };
  for (auto& b : Bodies) b->GroupRoot = b.get();
  for (auto& j : Joints) {
    if (!j->Constraint || j->A == nullptr || j->B == nullptr) continue;
    BodyRecord* ra = root(j->A);
    BodyRecord* rb = root(j->B);
    if (ra != rb) rb->GroupRoot = ra;
  }
  // A body without joints is a figure of its own, which no other body shares.
  for (auto& b : Bodies) b->Group = root(b.get())->Sequence;
  TagFigures();
  ProxiesDirty = true;
}

}  // namespace klonkeroo::physics
