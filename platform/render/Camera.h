#pragma once
// The lens the scene is drawn through. The camera looks along its transform's forward
// direction; CameraMath.h maps between its screen and the world.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Camera : public Component {
 public:
  // Vertical, in degrees; used when not orthographic.
  float FieldOfView = 60.0f;
  // Half the view's height in world units; used when orthographic.
  float OrthographicSize = 5.0f;
  bool Orthographic = false;
  // Distances along the view, in metres, between which anything is drawn.
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.0f;
};

}  // namespace klonkeroo
