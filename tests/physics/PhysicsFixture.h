#pragma once
// The world the physics tests run in: an engine over its own assets folder with a physics
// world installed, one physics step per frame, and recording components that log every
// trigger, collision and tap hook in the order the engine delivered them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/objects/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

// Logs "Name:Hook(Other)" into the fixture's log; `On` runs an action right after a hook.
class HookRecorder : public Component {
 public:
  std::string Name;
  std::vector<std::string>* Log = nullptr;
  std::vector<Collision> Collisions;

  void On(const std::string& hook, std::function<void()> action) {
    _actions[hook] = std::move(action);
  }

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    Collisions.push_back(collision);
    Note("CollisionEnter", *collision.Other);
  }
  void OnCollisionStay(const Collision& collision) override {
    Note("CollisionStay", *collision.Other);
  }
  void OnTap() override {
    Log->push_back(Name + ":Tap");
    Run("Tap");
  }

 private:
  void Note(const std::string& hook, Collider& other);
  void Run(const std::string& hook);
  std::map<std::string, std::function<void()>> _actions;
};

class PhysicsTest : public testing::Test {
 protected:
  // A power of two, so step times add up without rounding.
  static constexpr float kStep = 1.0f / 64.0f;
  static constexpr float kGravity = 9.81f;
  static constexpr int kEnemyParts = 8;

  PhysicsTest();

  // Runs whole physics steps (one per frame) covering `seconds`.
  void Simulate(float seconds);
  void Steps(int count);
  // A static box 40 m wide whose top face is at y = 0.
  GameObject& CreateFloor(int layer = 0);
  GameObject& Make(const std::string& name, const Vector3& position, Transform* parent = nullptr);
  Rigidbody& AddBody(GameObject& object, bool kinematic, bool gravity = true);
  HookRecorder& Record(GameObject& object, const std::string& name);
  // The log entries that start with `prefix` ("Ball:"), or all of them.
  std::vector<std::string> Logged(const std::string& prefix = "") const;
  int Count(const std::string& entry) const;

  TempDirectory assets;
  Engine engine;
  World& world;
  std::unique_ptr<PhysicsWorld> physics;
  std::vector<std::string> log;
};

}  // namespace klonkeroo::test
