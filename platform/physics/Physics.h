#pragma once
// Game-code access to the running physics world: rays, the layer collision matrix, gravity.
// Each call goes to the physics world of the current engine; without one, rays hit nothing
// and the settings are refused (logged).

#include <optional>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace klonkeroo {

enum class QueryTriggers { Ignore, Collide };

class Transform;

class Physics {
 public:
  static constexpr int kAllLayers = -1;

  // The first collider along the ray within `maxDistance` metres, on a layer in `layerMask`.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = 1e6f, int layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Ignore);

  // The ground straight below `origin` within `maxDistance` metres: the first solid collider
  // without a body (static scenery, on any layer), skipping the colliders of `ignore` and its
  // children. It looks at the world as the last step left it and changes nothing, so drawing
  // may ask; a collider added since the last step is not seen yet.
  static std::optional<RaycastHit> GroundBelow(const Vector3& origin, float maxDistance,
                                               const Transform* ignore = nullptr);

  // Colliders on layers a and b pass through each other and never report one another.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Metres per second squared; (0, -9.81, 0) by default.
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
};

}  // namespace klonkeroo
