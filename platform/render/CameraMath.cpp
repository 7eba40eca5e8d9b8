/*
 * Takes a snapshot of a camera's transform and lens for one screen size, then converts between
 * world and screen points, builds the view and projection matrices and makes picking rays from it.
 * The free functions take such a snapshot anew on each call, at the engine's screen size, so they
 * follow a camera that moves. The main camera is looked up in a world and remembered until that
 * world's change count moves.
 */
#include "platform/render/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/input/Input.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/Camera.h"

namespace klonkeroo {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

CameraView CameraView::Of(const Camera& camera, int screenWidth, int screenHeight) {
  CameraView v;
  const Transform& t = camera.GetGameObject().GetTransform();
  v.Position = t.Position();
  v.Rotation = t.Rotation();
  v.FieldOfView = camera.FieldOfView;
  v.OrthographicSize = camera.OrthographicSize;
  v.Orthographic = camera.Orthographic;
  v.Near = camera.NearClipPlane;
  v.Far = camera.FarClipPlane;
  // At least one pixel each way, so a 0 x 0 screen becomes 1 x 1 and neither the aspect nor the
  // pixel conversions divide by zero.
  v.ScreenWidth = std::max(screenWidth, 1);
  v.ScreenHeight = std::max(screenHeight, 1);
  return v;
}

float CameraView::Aspect() const {
  return static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight);
}

Matrix4 CameraView::View() const {
  // Inverse of the camera's rigid placement, then z flipped into OpenGL's frame.
  const Quaternion inverse = Rotation.Inverse();
  const Matrix4 rotation = Matrix4::TRS(Vector3::Zero(), inverse, Vector3::One());
  Matrix4 view = rotation * Matrix4::TRS(-Position, Quaternion::Identity(), Vector3::One());
  // Negating the row, not the column, flips z after the move into camera space: a point 5 m ahead
  // ends at z = -5.
  for (int c = 0; c < 4; ++c) view.At(2, c) = -view.At(2, c);
  return view;
}

Matrix4 CameraView::Projection() const {
  return Orthographic ? Matrix4::Orthographic(OrthographicSize, Aspect(), Near, Far)
                      : Matrix4::Perspective(FieldOfView, Aspect(), Near, Far);
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 local = Rotation.Inverse() * (world - Position);
  // In perspective the visible half height grows with depth. Behind the camera z is negative,
  // which mirrors x and y, so callers must check the returned z before using the pixel.
  const float halfHeight =
      Orthographic ? OrthographicSize : local.z * std::tan(FieldOfView * 0.5f * kDegToRad);
  const float halfWidth = halfHeight * Aspect();
  // Orthographic size 5 on a 1000 x 500 screen gives a half width of 10: local x = 5 becomes 0.5
  // here, then pixel 750. A zero extent, as at z = 0 in perspective, yields the screen's centre.
  const float ndcX = halfWidth != 0.0f ? local.x / halfWidth : 0.0f;
  const float ndcY = halfHeight != 0.0f ? local.y / halfHeight : 0.0f;
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(ScreenWidth),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(ScreenHeight), local.z};
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const {
  const float ndcX = screen.x / static_cast<float>(ScreenWidth) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(ScreenHeight) * 2.0f - 1.0f;
  // Must mirror WorldToScreenPoint for the two to undo each other. In perspective a depth of 0
  // brings each pixel back to the camera's own position.
  const float halfHeight =
      Orthographic ? OrthographicSize : screen.z * std::tan(FieldOfView * 0.5f * kDegToRad);
  const Vector3 local{ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z};
  return Position + Rotation * local;
}

Ray CameraView::ScreenPointToRay(Vector2 screen) const {
  // From the near plane, so that what the ray hits first is what the frame shows in front.
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, Near});
  // A second point one metre deeper gives the direction: rays fan out in perspective and run
  // parallel in orthographic.
  const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, Near + 1.0f});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& world) {
  return CameraView::Of(camera, Screen::Width(), Screen::Height()).WorldToScreenPoint(world);
}

Vector3 ScreenToWorldPoint(const Camera& camera, const Vector3& screen) {
  return CameraView::Of(camera, Screen::Width(), Screen::Height()).ScreenToWorldPoint(screen);
}

Ray ScreenPointToRay(const Camera& camera, Vector2 screen) {
  return CameraView::Of(camera, Screen::Width(), Screen::Height()).ScreenPointToRay(screen);
}

namespace {

Camera* FindMainCamera(const World& world) {
  for (GameObject* object : world.FindObjectsWithTag("MainCamera")) {
    if (Camera* camera = object->GetComponent<Camera>(); camera != nullptr && camera->Enabled()) {
      return camera;
    }
  }
  // No enabled camera carries the tag, so the first enabled one on an active object serves.
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    if (Camera* camera = object->GetComponent<Camera>(); camera != nullptr && camera->Enabled()) {
      return camera;
    }
  }
  return nullptr;
}

}  // namespace

Camera* MainCamera(const World& world) {
  // Every bar and marker over the world asks each frame: the answer is kept while nothing that
  // could change it has happened anywhere in the world.
  static const World* askedOf = nullptr;
  static std::uint64_t askedAt = 0;
  static Camera* answer = nullptr;
  // One slot serves all worlds, so asking two by turns searches each time. A null answer is kept
  // too, while a change count of zero always searches again.
  if (askedOf != &world || askedAt != world.Changes() || world.Changes() == 0) {
    answer = FindMainCamera(world);
    askedOf = &world;
    askedAt = world.Changes();
  }
  return answer;
}

Camera* MainCamera() {
  const World* world = World::Current();
  return world != nullptr ? MainCamera(*world) : nullptr;
}

std::optional<Ray> MainCameraRay(Vector2 screen) {
  const Camera* camera = MainCamera();
  if (camera == nullptr) return std::nullopt;
  return ScreenPointToRay(*camera, screen);
}

}  // namespace klonkeroo
