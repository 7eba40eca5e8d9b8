#pragma once
// A soft prop (a cushion, a bag): every blow of the bat or a thrown weapon dents it where it
// landed, from above, in the middle or from below, and knocks it away from that point.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Rigidbody;
class SkinnedMeshRenderer;

class DestroyableBlendObject : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;
  // What a blow at world point `p` does: the dent it sets and the push it gives.
  void Dent(Vector3 p);

 private:
  friend struct PropRegistration;

  Ref<SkinnedMeshRenderer> _skinnedMesh;
  Ref<Rigidbody> _rb;
  Ref<Transform> _centerPoint;
};

}  // namespace klonkeroo
