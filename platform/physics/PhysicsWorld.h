#pragma once
// The 3D physics of one World, on Bullet.
//
// Bookkeeping: colliders, bodies and joints register themselves with the physics world of their
// World when they are enabled on an active object and leave it when disabled, deactivated or
// destroyed (OnDisable). Registration is cheap; the Bullet objects are made or rebuilt at the
// start of the next step or query, where every field the game may have written (shape sizes,
// trigger flag, layer, parent, velocity, kinematic flag, mass, gravity, transforms) is read.
//
// One step (PhysicsStepper::Step): read the game's side, step Bullet once by the fixed step,
// write dynamic poses and all velocities back (parents before children), then deliver every
// trigger and collision hook of the step at once, in this order: trigger exits, trigger
// entries, trigger stays (every step while overlapping, the entry step included), collision
// entries, collision stays (every step after the entry while touching). Each group goes pair by
// pair in the order the colliders joined the world; each pair to the components of the lower
// collider's object first, then its body's object, then the other side. A pair stops reporting as
// soon as either collider leaves the world (disabled, deactivated, destroyed): a collider that
// leaves the world while overlapping gets no exit.
//
// Pair rules: layers whose collision is ignored never meet; colliders of one body never meet;
// a trigger meets anything when either side has a body (kinematic or not); two solid colliders
// meet when one of them is on a dynamic body, or when both are on kinematic bodies (or one on a
// kinematic body and the other static) whose layers report kinematic contacts.
//
// Bodies hold together: joints get more solver iterations than contacts, and after every step a
// bone the solver left apart from its parent is pulled back to the joint (parents first, so a
// whole limb follows). Fast dynamic bodies sweep their motion against what they would hit, so a
// falling bone cannot pass through a floor within one step, and spin is capped as mainstream
// engines do.

#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace klonkeroo {

namespace physics {
struct WorldImpl;
}

class CharacterJoint;
class Collider;
class Rigidbody;
class World;

class PhysicsWorld final : public PhysicsStepper {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A physics world for the engine's World, installed as its physics step. Destroy it before
  // the engine (a session keeps it in a member declared after the engine).
  static std::unique_ptr<PhysicsWorld> Install(Engine& engine);
  // The physics world of `world`, or nullptr.
  static PhysicsWorld* For(const World& world);

  void Step(float seconds) override;
  World& TargetWorld() const;

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                    QueryTriggers triggers);
  // See Physics::GroundBelow.
  std::optional<RaycastHit> GroundBelow(const Vector3& origin, float maxDistance,
                                        const Transform* ignore);

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Kinematic bodies on these two layers report touching each other, or a static collider of
  // the other layer, as a collision entry (neither is pushed: both are moved by code).
  void ReportKinematicContacts(int a, int b, bool report);
  // A dynamic body whose object falls below this height is out of the world: its object is
  // switched off after the step's hooks.
  void SetKillHeight(float height);
  float KillHeight() const;
  Vector3 Gravity() const;
  // The world as the solver sees it after the last step, as lines (developer drawing).
  std::vector<DebugLine> DebugLines(const PhysicsDebugRequest& request) const;
  void SetGravity(const Vector3& gravity);

  // Registration, called by the components' OnEnable/OnDisable.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(CharacterJoint& joint);
  void Remove(CharacterJoint& joint);

 private:
  std::unique_ptr<physics::WorldImpl> _impl;
  Engine* _engine = nullptr;
};

// The collider picker for InputState::SetColliderPicker: along the ray the provider gives for a
// screen point, the nearest collider on a `tappable` layer (triggers included); it picks the object
// of that collider's body, or the collider's own object when it is static. The provider is the
// renderer's camera math; a screen point it has no ray for picks nothing. The picker finds the
// physics world of `physics`'s World at each tap, so it outlives the physics world safely.
using ScreenRayProvider = std::function<std::optional<Ray>(Vector2 screenPoint)>;
InputState::ColliderPicker MakeColliderPicker(PhysicsWorld& physics, ScreenRayProvider rays,
                                              int tappable = ~(1 << 2));

}  // namespace klonkeroo
