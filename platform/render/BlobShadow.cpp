#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Physics.h"

namespace klonkeroo {
namespace {

// The ray starts a little above the followed point, so a point resting right on the floor
// still finds it.
constexpr float kRayHeadroom = 0.1f;
// The disc lies this far above the ground, clear of it in the depth buffer.
constexpr float kLift = 0.02f;

}  // namespace

float BlobShadow::SizeAt(float lift) const {
  if (!(FadeHeight > 0.0f)) return 1.0f;
  const float t = std::clamp(lift / FadeHeight, 0.0f, 1.0f);
  return 1.0f - 0.5f * t;
}

float BlobShadow::DarknessAt(float lift) const {
  if (!(FadeHeight > 0.0f)) return lift > 0.0f ? 0.0f : 1.0f;
  const float t = std::clamp(lift / FadeHeight, 0.0f, 1.0f);
  return (1.0f - t) * (1.0f - t);
}

std::optional<BlobShadow::Spot> BlobShadow::Find() const {
  const Transform& own = GetGameObject().GetTransform();
  const Transform* followed = Follow.Get();
  // A switched-off part (a burst barrel's whole model, the skin not worn) casts nothing.
  if (followed != nullptr && !followed->GetGameObject().ActiveInHierarchy()) return std::nullopt;
  const Vector3 point = (followed != nullptr ? *followed : own).Position();
  // A giant (an enemy scaled up) stands taller and covers more ground.
  const Vector3 scale = own.LossyScale();
  const float across = std::max(std::abs(scale.x), std::abs(scale.z));
  const float restHeight = std::max(RestHeight, 0.0f) * std::abs(scale.y);
  const float reach = kRayHeadroom + restHeight + std::max(FadeHeight, 0.0f);
  const auto hit = Physics::GroundBelow(point + Vector3::Up() * kRayHeadroom, reach, &own);
  if (!hit) return std::nullopt;
  const float lift = hit->Distance - kRayHeadroom - restHeight;
  const float alpha = Opacity * DarknessAt(lift);
  // Fainter than one step of a colour channel shows nothing; drawing it would only cost.
  if (alpha < 1.0f / 256.0f) return std::nullopt;
  Spot spot;
  spot.Normal = hit->Normal;
  spot.Center = hit->Point + hit->Normal * kLift;
  spot.Radius = Radius * across * SizeAt(lift);
  spot.Alpha = alpha;
  return spot;
}

}  // namespace klonkeroo
