#pragma once
// Between the screen (pixels, origin bottom-left) and the world as a camera sees it. A screen
// point's z is the distance in metres in front of the camera, along its forward direction.
// Without an explicit screen size the engine's screen size (Screen) is used.
//
// This is also the one place where the world's left-handed frame (z forward) becomes OpenGL's
// right-handed one (z backward): CameraView::View flips z, nothing else does.

#include <optional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Ray.h"

namespace klonkeroo {

class Camera;
class World;

// A camera's placement and lens, frozen for one screen size.
struct CameraView {
  Vector3 Position;
  Quaternion Rotation;
  float FieldOfView = 60.0f;
  float OrthographicSize = 5.0f;
  bool Orthographic = false;
  float Near = 0.3f;
  float Far = 1000.0f;
  int ScreenWidth = 1;
  int ScreenHeight = 1;

  static CameraView Of(const Camera& camera, int screenWidth, int screenHeight);
  float Aspect() const;
  // World to OpenGL eye space.
  Matrix4 View() const;
  Matrix4 Projection() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;
};

Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& world);
Vector3 ScreenToWorldPoint(const Camera& camera, const Vector3& screen);
// The direction is of unit length.
Ray ScreenPointToRay(const Camera& camera, Vector2 screen);

// The camera tagged "MainCamera", or else the first enabled camera, of the running scenes.
Camera* MainCamera(const World& world);
// The same for the running engine's world; nullptr without one.
Camera* MainCamera();
// The main camera's ray through a screen point, for pickers; nothing without a camera.
std::optional<Ray> MainCameraRay(Vector2 screen);

}  // namespace klonkeroo
