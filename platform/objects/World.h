#pragma once
// Owns every GameObject of the open scenes, runs their hooks in frame order and applies
// structural changes (destruction) at one fixed point: the end of the frame.
//
// Sections: creation and cloning · destruction · activation · lookups · per-frame hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Scene.h"
#include "platform/objects/Tags.h"

namespace klonkeroo {

class DelayedCalls;
class RoutineScheduler;

class World {
 public:
  World(RoutineScheduler& routines, DelayedCalls& delayedCalls);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine; game code reaches it through the static helpers.
  static World* Current() { return _current; }
  static void SetCurrent(World* world) { _current = world; }

  RoutineScheduler& Routines() { return _routines; }
  DelayedCalls& Delayed() { return _delayedCalls; }
  Tags& ProjectTags() { return _tags; }
  const Tags& ProjectTags() const { return _tags; }

  // --- Scenes -------------------------------------------------------------------------
  Scene& CreateScene(std::string name, Scene::Kind kind);
  // The scene new objects go to when none is named: the active level scene.
  Scene* ActiveScene() const { return _activeScene; }
  void SetActiveScene(Scene* scene) { _activeScene = scene; }
  Scene& PersistentScene() { return *_persistent; }
  Scene& TemplateScene() { return *_templates; }
  std::vector<Scene*> Scenes() const;
  // Starts a loaded scene: its objects wake up (Awake, OnEnable) in creation order.
  void RunScene(Scene& scene);
  // Destroys every object of the scene at once (OnDisable, OnDestroy) and forgets it.
  // Refused, with an engine error, while scene changes are locked.
  void UnloadScene(Scene& scene);

  // Unloading a scene frees its objects at once, so it must not happen while any hook may be
  // on the stack: its caller could be among the freed. The frame loop holds this lock for the
  // whole frame, and starting or unloading a scene holds it while its hooks run. Hooks change
  // scenes through the deferred SceneManager::LoadScene instead.
  class SceneChangeLock {
   public:
    explicit SceneChangeLock(World& world) : _world(world) { ++_world._sceneChangeLocks; }
    ~SceneChangeLock() { --_world._sceneChangeLocks; }
    SceneChangeLock(const SceneChangeLock&) = delete;
    SceneChangeLock& operator=(const SceneChangeLock&) = delete;

   private:
    World& _world;
  };
  bool SceneChangesLocked() const { return _sceneChangeLocks > 0; }
  // Moves a root object and its descendants into the persistent scene.
  void MoveToPersistent(GameObject& root) { MoveToScene(root, _persistent); }

  // --- Creation and cloning -----------------------------------------------------------
  // A new active object with a Transform, in `scene` (default: the active scene) or under
  // `parent`. It wakes up at once if its scene runs.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
  // Copies an object and its descendants with every registered field; references inside the
  // copied hierarchy point at the copies. Components of unregistered types are not copied.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  GameObject& Instantiate(const GameObject& original, const Vector3& position,
                          const Quaternion& rotation, Transform* parent = nullptr);

  // --- Destruction (deferred) ---------------------------------------------------------
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Applies queued destruction; the frame loop calls it at the end of each frame.
  void FlushDestroyed();

  // --- Activation ---------------------------------------------------------------------
  // Recomputes active-in-hierarchy below `object`, running Awake/OnEnable/OnDisable.
  void RefreshActive(GameObject& object);
  void ComponentEnabledChanged(Component& component);

  // --- Lookups ------------------------------------------------------------------------
  // Active objects of running scenes only, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  // By hierarchy path ("Canvas/StartPanel") or, failing that, by a name no other object has.
  GameObject* Find(std::string_view pathOrName, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType() const;
  // Every live object in creation order (destroyed ones excluded).
  std::vector<GameObject*> Objects() const;
  std::size_t ObjectCount() const;
  // A stamp that changes whenever an object or a component is made or destroyed, or a tag, an
  // activation or an enabled state changes, and that no other world ever shows: a lookup over
  // the whole world may keep its answer while the stamp holds.
  std::uint64_t Changes() const { return _changes; }

  // --- Per-frame hooks ----------------------------------------------------------------
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();

  // Called by GameObject/Component; not for game code.
  void Register(Component& component);
  void ParentChanged(GameObject& object);
  void OnTagRefused(std::string_view tag) const;
  void NoteChange();

 private:
  GameObject& NewObject(std::string name, Scene* scene);
  // The active scene, made (running, "Untitled") when none is open yet.
  Scene& DefaultScene();
  // A copy that has not woken up yet, so the caller can place it first.
  GameObject& CloneTree(const GameObject& original, Transform* parent);
  GameObject& Clone(const GameObject& source, Transform* parent, Scene* scene,
                    std::vector<std::pair<const Object*, Object*>>& copies);
  void CopyFields(const Component& source, Component& target,
                  const std::vector<std::pair<const Object*, Object*>>& copies);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void SetActiveInHierarchy(GameObject& object, bool active);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void QueueStart(Component& component);
  void DestroyNow(GameObject& object);
  void DeleteObject(GameObject& object);
  void Compact();
  void MoveToScene(GameObject& object, Scene* scene);
  bool SceneRuns(const GameObject& object) const;
  template <class Hook>
  void RunHook(std::vector<std::size_t>& runners, bool Component::*skip, const char* name,
               Hook hook);
  void RebuildRunners();
  void NoteLive(const Component& component);
  // The active objects with `tag`, walked for again only once the stamp has moved: the bot and
  // the game look up the same few tags many times a frame among thousands of objects.
  const std::vector<GameObject*>& Tagged(std::string_view tag) const;

  static inline World* _current = nullptr;

  RoutineScheduler& _routines;
  DelayedCalls& _delayedCalls;
  Tags _tags;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _persistent = nullptr;
  Scene* _templates = nullptr;
  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null once deleted
  std::vector<Component*> _components;                // creation order; null once deleted
  // Per entry of _components: enabled on an object active in the hierarchy, kept beside the
  // list so the frame's hook passes read only the components that may run.
  std::vector<char> _live;
  // Per hook, the indices into _components of those that may still run it, in creation order.
  // A component found not to have the hook drops out, so a frame visits the few with per-frame
  // work instead of walking every bone, collider and renderer of a crowd three times over.
  std::vector<std::size_t> _runsFixedUpdate;
  std::vector<std::size_t> _runsUpdate;
  std::vector<std::size_t> _runsLateUpdate;
  std::vector<Ref<Component>> _startQueue;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  bool _needsCompact = false;
  int _sceneChangeLocks = 0;
  std::uint64_t _changes = 0;
  struct TagLookup {
    std::string Tag;
    std::uint64_t Stamp = 0;
    std::vector<GameObject*> Found;
    bool Valid = false;
  };
  mutable std::vector<TagLookup> _tagLookups;
};

template <class T>
T* World::FindObjectOfType() const {
  for (Component* c : _components) {
    if (c == nullptr || !c->GetGameObject().ActiveInHierarchy()) continue;
    if (T* match = dynamic_cast<T*>(c)) return match;
  }
  return nullptr;
}

// Game-code shorthands for the running world.
inline void Destroy(GameObject& object) {
  World::Current()->Destroy(object);
}
inline void Destroy(Component& component) {
  World::Current()->Destroy(component);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::Current()->Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
  return World::Current()->Instantiate(original, position, rotation, parent);
}
inline GameObject* FindWithTag(std::string_view tag) {
  return World::Current()->FindWithTag(tag);
}
inline std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) {
  return World::Current()->FindObjectsWithTag(tag);
}

}  // namespace klonkeroo
