#pragma once
// The benchmark's scene: forty ragdolls knocked over onto a floor among fifty small shards,
// built through the engine layer; and the same bodies handed to Bullet alone.

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace klonkeroo::bench {

constexpr int kRagdolls = 40;
constexpr int kShards = 50;
constexpr float kStep = 0.02f;

// Fills the engine's world with the scene of `ragdolls` ragdolls; every body dynamic.
void BuildScene(World& world, int ragdolls);

// A Bullet world holding copies of every body, collider and joint of `world`.
class BulletAloneScene {
 public:
  explicit BulletAloneScene(World& world);
  ~BulletAloneScene();
  void Step();
  int BodyCount() const;
  // Bodies faster than 1 cm/s.
  int MovingCount() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace klonkeroo::bench
