#pragma once
// Carries its object along a PathSpline: the player's rig rides the level's track this way, and
// the speed zones change Speed as it passes them.

#include "platform/objects/Component.h"
#include "platform/path/PathSpline.h"

namespace klonkeroo {

class PathFollower : public Component {
 public:
  // The track to ride; without one (or once it is destroyed) the follower does nothing.
  Ref<PathSpline> Path;
  // Whether it moves along the path.
  bool Follow = false;
  // World metres along the path per second of scaled time; negative rides back.
  float Speed = 0.0f;
  // How far along the path by length, from 0 (start) to 1 (end): where it starts, and then
  // where it is. Setting it while following jumps there.
  float Position = 0.0f;
  // Faces the object along the path as it moves.
  bool AlignToPath = true;

  void Start() override;
  void Update() override;

 private:
  // Puts the object at `distance` along `path`, turned along it when aligning.
  void Place(const PathSpline& path, float distance);
  // Takes up Position again when the path or Position changed behind the follower's back.
  void Resync(PathSpline& path);

  // Where it is in metres, summed frame by frame: rebuilding it from the fraction each frame
  // would lose a little every time on a long track.
  float _distance = 0.0f;
  // The path and fraction `_distance` belongs to.
  Ref<PathSpline> _syncedPath;
  float _syncedPosition = 0.0f;
};

}  // namespace klonkeroo
