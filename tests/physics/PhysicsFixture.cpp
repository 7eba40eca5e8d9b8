/*
 * Gives each physics test its own engine and physics world, and turns hook calls into lines of one
 * shared log. A test makes objects, attaches recorders, steps frames, then reads the log back.
 * Every recorder from Record writes to the same log, so entries of different objects keep their
 * order.
 */
#include "tests/physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTypes.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

// Called while the engine member is being initialised, so the types and the project file are there
// before the engine starts. It relies on assets being declared before engine in the class.
const std::filesystem::path& PreparedAssets(const TempDirectory& assets) {
  RegisterPhysicsTypes();
  assets.Write("project.json", test::kBareProject);
  return assets.Path();
}

}  // namespace

void HookRecorder::Note(const std::string& hook, Collider& other) {
  // The entry goes in before the action runs, so whatever the action logs comes after it.
  Log->push_back(Name + ":" + hook + "(" + other.GetGameObject().Name() + ")");
  Run(hook);
}

void HookRecorder::Run(const std::string& hook) {
  if (auto it = _actions.find(hook); it != _actions.end()) it->second();
}

PhysicsTest::PhysicsTest()
    : engine(PreparedAssets(assets)),
      world(engine.GetWorld()),
      physics(PhysicsWorld::Install(engine)) {
  engine.GetTime().FixedDeltaTime = kStep;
  // The game's names, as its project file gives them when a scene loads.
  world.ProjectTags().AddTag("EnemyBone");
  world.ProjectTags().SetLayerName(kEnemyParts, "EnemyParts");
}

void PhysicsTest::Steps(int count) {
  for (int i = 0; i < count; ++i) engine.Frame(kStep);
}

void PhysicsTest::Simulate(float seconds) {
  // Rounds instead of truncating: 0.999 s is 63.9 steps and runs 64, not 63.
  Steps(static_cast<int>(std::lround(seconds / kStep)));
}

GameObject& PhysicsTest::CreateFloor(int layer) {
  GameObject& floor = Make("Floor", {0, -0.5f, 0});
  floor.SetLayer(layer);
  floor.AddComponent<BoxCollider>().Size = {40, 1, 40};
  return floor;
}

GameObject& PhysicsTest::Make(const std::string& name, const Vector3& position, Transform* parent) {
  GameObject& object = world.CreateObject(name, parent);
  object.GetTransform().SetPosition(position);
  return object;
}

Rigidbody& PhysicsTest::AddBody(GameObject& object, bool kinematic, bool gravity) {
  Rigidbody& body = object.AddComponent<Rigidbody>();
  body.IsKinematic = kinematic;
  body.UseGravity = gravity;
  return body;
}

HookRecorder& PhysicsTest::Record(GameObject& object, const std::string& name) {
  HookRecorder& recorder = object.AddComponent<HookRecorder>();
  recorder.Name = name;
  recorder.Log = &log;
  return recorder;
}

std::vector<std::string> PhysicsTest::Logged(const std::string& prefix) const {
  std::vector<std::string> picked;
  for (const std::string& entry : log) {
    // Searching backwards from position 0 can match only at the start; an empty prefix matches
    // every entry.
    if (entry.rfind(prefix, 0) == 0) picked.push_back(entry);
  }
  return picked;
}

int PhysicsTest::Count(const std::string& entry) const {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace klonkeroo::test
