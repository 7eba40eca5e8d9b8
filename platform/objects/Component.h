#pragma once
// A piece of behaviour attached to a GameObject and driven by the engine's hooks.
//
// Hook order for one component: Awake (once, when its object is first active in the
// hierarchy, even if the component is disabled), OnEnable, Start (once, before its first
// FixedUpdate/Update), then every frame FixedUpdate per physics step, Update, LateUpdate;
// OnDisable when it or its object stops being active; OnDestroy when destroyed after Awake.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"
#include "platform/timing/Routine.h"

namespace klonkeroo {

class Collider;
class ComponentType;
class GameObject;
class Transform;
class World;

struct ContactPoint {
  Vector3 Point;
  Vector3 Normal;
};

// What a collision entry hook is told about the other side.
struct Collision {
  Collider* Other = nullptr;          // valid during the hook only
  GameObject* OtherObject = nullptr;  // valid during the hook only
  Vector3 RelativeVelocity;
  std::vector<ContactPoint> Contacts;
};

// A press, release or click of the pointer on a UI object, in screen pixels (origin
// bottom-left).
struct PointerEvent {
  Vector2 Position;
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  // The registered type, or nullptr for a type that never registered.
  const ComponentType* Type() const { return _type; }
  // The registered name, or "(unregistered)".
  std::string TypeName() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs the routine's first step now; it then steps once a frame while this component's
  // object stays active. Refused (logged, invalid handle) on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls the operation registered under `method` for this type after `seconds` of scaled
  // game time. Nothing cancels it except this component's destruction; it runs even if the
  // object is inactive by then. An unregistered name is an error, logged at once, and so is
  // an operation registered with an int or bool argument: Invoke has no value to pass.
  void Invoke(std::string_view method, float seconds);

  // Engine hooks. Public so the physics and input layers can deliver them; game code
  // overrides them and never calls them directly.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() { _skipUpdate = true; }
  virtual void FixedUpdate() { _skipFixedUpdate = true; }
  virtual void LateUpdate() { _skipLateUpdate = true; }
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) { _skipTriggerStay = true; }
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // Every physics step after the entry while the two stay in contact; the collision names the
  // other side only (no contact points, no relative velocity).
  virtual void OnCollisionStay(const Collision& /*collision*/) { _skipCollisionStay = true; }
  // The pointer tapped this object's collider.
  virtual void OnTap() {}
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  // The hooks of every physics step that this component has shown it does not take.
  bool SkipsTriggerStay() const { return _skipTriggerStay; }
  bool SkipsCollisionStay() const { return _skipCollisionStay; }

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;

  GameObject* _gameObject = nullptr;
  const ComponentType* _type = nullptr;
  std::size_t _worldIndex = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyQueued = false;
  // Set by the base hooks: a component that doesn't override a per-frame hook is skipped
  // by the frame loop after its first call.
  bool _skipUpdate = false;
  bool _skipFixedUpdate = false;
  bool _skipLateUpdate = false;
  // Likewise for the physics hooks delivered every step while two bodies stay in contact.
  bool _skipTriggerStay = false;
  bool _skipCollisionStay = false;
};

}  // namespace klonkeroo

#include "platform/objects/GameObject.h"
