/*
 * Plays timed steps against the projectiles of the running world and logs the state of each one
 * every frame. Update first runs the steps that have come due, where a strike puts a tagged body
 * on a projectile, and then writes the log lines. A striker made in a frame acts only when physics
 * meets it, so its effect is read from the lines that follow.
 */
#include "tests/game/BulletWatch.h"

#include <cstdio>
#include <sstream>

#include "core/GameTypes.h"
#include "enemies/Bullet.h"
#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"

namespace klonkeroo::test {

namespace {

// A missing field reads as false; a field of another type makes std::get throw.
bool ReadBool(const Component& c, const char* field) {
  const FieldInfo* info = c.Type()->FindField(field);
  return info != nullptr && std::get<bool>(info->Get(c, 0));
}

float ReadFloat(const Component& c, const char* field) {
  const FieldInfo* info = c.Type()->FindField(field);
  return info != nullptr ? std::get<float>(info->Get(c, 0)) : 0.0f;
}

// Returns a list of its own, so Strike can add an object to the world without disturbing what it
// walks over.
std::vector<Bullet*> Bullets() {
  std::vector<Bullet*> found;
  for (GameObject* object : World::Current()->Objects()) {
    for (Bullet* bullet : object->GetComponents<Bullet>()) found.push_back(bullet);
  }
  return found;
}

}  // namespace

void BulletWatch::Update() {
  // Steps must be in order of time, since the loop stops at the first one not yet due. The small
  // allowance lets a step at 2 run in a frame whose time came out as 1.9999999.
  while (_next < Steps.size() && std::stod(Steps[_next]) <= Time::GameTimeExact() + 1e-6) {
    std::istringstream in(Steps[_next++]);
    double at = 0;
    std::string op, tag;
    in >> at >> op >> tag;
    if (op == "strike") {
      Strike(tag);
    } else {
      Debug::EngineError("BulletWatch: cannot run step '" + Steps[_next - 1] + "'");
    }
  }
  for (Bullet* bullet : Bullets()) {
    // The size is read before the insertion, so ids run 0, 1, 2; a projectile already known keeps
    // its number.
    auto [it, added] = _ids.emplace(bullet, static_cast<int>(_ids.size()));
    const Vector3 p = bullet->GetTransform().Position();
    char line[256];
    std::snprintf(
        line, sizeof line,
        "bullet t=%.5f id=%d x=%.5f y=%.5f z=%.5f fly=%d back=%d active=%d speed=%.5f ball=%d",
        Time::GameTimeExact(), it->second, p.x, p.y, p.z,
        ReadBool(*bullet, "_isFlyingToPlayer") ? 1 : 0,
        ReadBool(*bullet, "_isFlyingToEnemy") ? 1 : 0,
        bullet->GetGameObject().ActiveInHierarchy() ? 1 : 0, ReadFloat(*bullet, "_moveSpeed"),
        bullet->GetGameObject().CompareTag("PlayerBall") ? 1 : 0);
    Debug::Log(line);
  }
}

void BulletWatch::Strike(const std::string& tag) {
  for (Bullet* bullet : Bullets()) {
    // Let go (out of every hand), not yet struck.
    GameObject& object = bullet->GetGameObject();
    // Passes over projectiles that are switched off, still held by a parent, or already struck.
    // Only the first one left is hit.
    if (!object.ActiveInHierarchy() || object.GetTransform().Parent() != nullptr ||
        object.CompareTag("PlayerBall") || ReadBool(*bullet, "_isFlyingToEnemy")) {
      continue;
    }
    GameObject& striker = World::Current()->CreateObject("Striker " + tag);
    striker.SetTag(tag);
    striker.GetTransform().SetPosition(bullet->GetTransform().Position());
    auto& body = striker.AddComponent<Rigidbody>();
    // Kinematic and without gravity, the striker stays exactly where it was put.
    body.IsKinematic = true;
    body.UseGravity = false;
    striker.AddComponent<SphereCollider>().Radius = 0.1f;
    return;
  }
  Debug::EngineError("BulletWatch: no projectile on its way to strike");
}

void RegisterBulletWatch() {
  RegisterGameTypes();
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(BulletWatch))) != nullptr) return;
  registry.Register<BulletWatch>("BulletWatch").Field("Steps", &BulletWatch::Steps);
}

}  // namespace klonkeroo::test
