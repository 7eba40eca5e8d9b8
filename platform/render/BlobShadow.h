#pragma once
// A soft dark disc lying on the ground under an object: it tells the eye where a body is
// above the floor. The ground is found by a ray straight down against the static scenery (the
// object's own colliders are skipped); the disc shrinks and fades as the followed point rises
// above its resting height, and is gone FadeHeight metres up. Nothing is stored: the spot is
// worked out when the frame is drawn, so shadows cost a headless run nothing and never touch
// the physics.

#include <optional>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class BlobShadow : public Component {
 public:
  // The disc's radius while the object rests on the ground, in the object's own units (its
  // scale across the ground applies).
  float Radius = 0.5f;
  // How high the followed point sits above the ground at rest, in the object's units (a
  // standing figure's pelvis is about a metre up; a barrel's root is at its foot).
  float RestHeight = 0.0f;
  // The lift above rest, in metres, at which the shadow has faded away.
  float FadeHeight = 3.0f;
  // The disc's darkness at rest, 0..1.
  float Opacity = 0.55f;
  // The point the shadow lies under: a ragdoll's pelvis, say. The object itself when unset.
  // While it is switched off there is no shadow.
  Ref<Transform> Follow;

  struct Spot {
    Vector3 Center;  // on the ground, a hair above it
    Vector3 Normal;  // the ground's
    float Radius = 0;
    float Alpha = 0;
  };

  // Where and how dark the shadow lies now; nothing when no ground is near enough below.
  std::optional<Spot> Find() const;

  // The share of Radius and of Opacity left at `lift` metres above rest: 1 at rest (and
  // below), falling to 0 at FadeHeight; the radius keeps half its size to the end.
  float SizeAt(float lift) const;
  float DarknessAt(float lift) const;
};

}  // namespace klonkeroo
