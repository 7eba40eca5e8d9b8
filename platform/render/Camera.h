#pragma once
// The lens the scene is drawn through.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Camera : public Component {
 public:
  // Vertical, in degrees; used when not orthographic.
  float FieldOfView = 60.0f;
  // Half the view's height in world units; used when orthographic.
  float OrthographicSize = 5.0f;
  bool Orthographic = false;
};

}  // namespace klonkeroo
