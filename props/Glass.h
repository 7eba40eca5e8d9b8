#pragma once
// A pane of glass. The bat, a thrown weapon, a struck-back ball, a flying body or an explosion
// shatters it once: the shards fly away from where it was hit, fast near that point and slowly
// far from it, what rested on it falls and the enemies behind it run at the player.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Collider;
class Enemy;
class Rigidbody;
class SphereCollider;

class Glass : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTap() override;

  // Breaks the pane as if hit from `source` (world position), once.
  void DestroySignal(Vector3 source);
  void Destroy(Vector3 source);

  bool IsBroken() const { return _isBroken; }
  // The velocity a shard at `shard` gets from a blow at `source`: away from it at 22 / d² plus
  // 5 up. A shard closer than the nearest distance counted flies as if at that distance, and
  // one exactly at the source straight up, so that no shard leaves at an unbounded speed.
  static Vector3 ShardVelocity(Vector3 shard, Vector3 source);

 private:
  friend struct PropRegistration;

  void Break(Vector3 source);

  bool _breaksByTrigger = false;
  bool _breaksByBone = true;
  Ref<GameObject> _wholeModel;
  Ref<Collider> _collider;
  Ref<SphereCollider> _slowDownCollider;
  Ref<GameObject> _cellsContainer;
  std::vector<Ref<Rigidbody>> _whatNeedToFallOnMe;
  std::vector<Ref<Rigidbody>> _cellsRb;
  Ref<GameObject> _guide;
  std::vector<Ref<Enemy>> _whomIllActivateToAttack;
  bool _isBroken = false;
};

}  // namespace klonkeroo
