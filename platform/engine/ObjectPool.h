#pragma once
// Reusable copies of effect and picture templates: Spawn takes an idle copy (or makes one),
// places and activates it, and deactivates it again after its lifetime of scaled game time.
// Copies live in the active scene and vanish with it.

#include <map>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/objects/Object.h"

namespace klonkeroo {

class GameObject;
class Transform;
class World;

class ObjectPool {
 public:
  explicit ObjectPool(World& world) : _world(world) {}

  // The active copy (valid for this frame), or nullptr when the template is missing.
  GameObject* Spawn(const Ref<GameObject>& original, const Vector3& position,
                    const Quaternion& rotation, float lifetime, Transform* parent = nullptr);
  // Deactivates copies whose time is up; the frame loop calls it after the routine step.
  void ReturnDue(double gameTime);
  void SetClock(double gameTime) { _gameTime = gameTime; }
  std::size_t IdleCount(const GameObject& original) const;

 private:
  struct Entry {
    Ref<GameObject> Copy;
    double ReturnAt = 0.0;
    bool InUse = false;
  };
  World& _world;
  std::map<const GameObject*, std::vector<Entry>> _entries;
  double _gameTime = 0.0;
};

class Pool {
 public:
  static GameObject* Spawn(const Ref<GameObject>& original, const Vector3& position,
                           const Quaternion& rotation, float lifetime, Transform* parent = nullptr);
};

}  // namespace klonkeroo
