#pragma once
// Moves its object along a spline path. The spline and the moving come with the path issue;
// this holds what the player rig and the speed zones set.

#include "platform/objects/Component.h"

namespace klonkeroo {

class PathFollower : public Component {
 public:
  // Whether it moves along the path.
  bool Follow = false;
  // Path units per second.
  float Speed = 0.0f;
  // How far along the path, from 0 (start) to 1 (end).
  float Position = 0.0f;
};

}  // namespace klonkeroo
