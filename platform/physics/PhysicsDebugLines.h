#pragma once
// What the physics world looks like to its solver, as coloured line segments in world space,
// for the developer overlay: collider outlines (triggers and solids apart, sleeping bodies
// greyed), joints with their limits, the contact points of the last step, and the bones of
// chosen figures picked out. Reading it changes nothing in the simulation.

#include <unordered_set>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace klonkeroo {

class GameObject;

struct DebugLine {
  Vector3 From;
  Vector3 To;
  Color Tint;
};

struct PhysicsDebugRequest {
  bool Colliders = true;
  bool Joints = true;
  bool Contacts = true;
  // Objects whose bodies are drawn as bones (in their own colour, with a line to the body
  // each is jointed to), such as every bone of the enemy being looked at.
  std::unordered_set<const GameObject*> Bones;
};

// The colours of the lines, so a legend can name them.
struct PhysicsDebugColors {
  static constexpr Color Solid{0.2f, 1.0f, 0.3f, 1.0f};
  static constexpr Color Trigger{1.0f, 0.85f, 0.1f, 1.0f};
  static constexpr Color Sleeping{0.45f, 0.45f, 0.55f, 1.0f};
  static constexpr Color Joint{0.3f, 0.7f, 1.0f, 1.0f};
  static constexpr Color Contact{1.0f, 0.2f, 0.2f, 1.0f};
  static constexpr Color Bone{1.0f, 0.3f, 1.0f, 1.0f};
};

}  // namespace klonkeroo
