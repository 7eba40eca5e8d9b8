#include "platform/path/PathFollower.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

void PathFollower::Start() {
  PathSpline* path = Path.Get();
  if (path == nullptr) return;
  Resync(*path);
  Place(*path, _distance);
}

void PathFollower::Update() {
  PathSpline* path = Path.Get();
  if (path == nullptr || !Follow) return;
  const bool jumped = _syncedPath != path || Position != _syncedPosition;
  if (jumped) Resync(*path);
  const float length = path->Length();
  const float before = _distance;
  _distance = std::clamp(_distance + Speed * Time::DeltaTime(), 0.0f, length);
  // Standing still (no speed, or held at an end) leaves the object to whoever else moves it.
  if (!jumped && _distance == before) return;
  // A track of no length (a broken one) keeps the fraction it was given.
  if (length > 0.0f) Position = _distance / length;
  _syncedPosition = Position;
  Place(*path, _distance);
}

void PathFollower::Place(const PathSpline& path, float distance) {
  Transform& transform = GetTransform();
  transform.SetPosition(path.PointAtDistance(distance));
  if (AlignToPath) {
    transform.SetRotation(
        Quaternion::LookRotation(path.TangentAtDistance(distance), Vector3::Up()));
  }
}

void PathFollower::Resync(PathSpline& path) {
  _syncedPath = path;
  _distance = path.DistanceOfFraction(Position);
  _syncedPosition = Position;
}

}  // namespace klonkeroo
