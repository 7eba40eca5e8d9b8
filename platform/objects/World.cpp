/*
 * Holds the game objects and scenes, decides what is active, and calls the component hooks in
 * order. Objects are created or cloned asleep, linked and placed, and then woken through
 * RefreshActive, which passes the active state from the scene down to the children. Components sit
 * in one index-based list that _live and the three runner lists refer to; destroying leaves null
 * slots, which Compact closes while renumbering everything. Destroy only queues, and
 * FlushDestroyed does the work later. NoteChange must follow whatever could alter a tag lookup,
 * because Tagged keeps its results until the stamp moves.
 */
#include "platform/objects/World.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/objects/HookCall.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/DelayedCalls.h"
#include "platform/timing/RoutineScheduler.h"

namespace klonkeroo {

World::World(RoutineScheduler& routines, DelayedCalls& delayedCalls)
    : _routines(routines), _delayedCalls(delayedCalls) {
  // Set running at once, so that objects placed in it wake without a RunScene call.
  _persistent = &CreateScene("DontDestroyOnLoad", Scene::Kind::Persistent);
  _persistent->_running = true;
  _templates = &CreateScene("Templates", Scene::Kind::Templates);
}

World::~World() {
  // Scenes returns its own list, so UnloadScene may erase levels from _scenes during the loop. It
  // leaves the templates out, hence the separate call below.
  for (Scene* scene : Scenes()) UnloadScene(*scene);
  UnloadScene(*_templates);
  // Cleared after the unloading, so the hooks that run there still find this world as the current
  // one.
  if (_current == this) _current = nullptr;
}

// ---- Scenes -------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, Scene::Kind kind) {
  // Each scene has its own allocation, so references and the kept scene pointers survive growth of
  // the vector.
  _scenes.push_back(std::make_unique<Scene>(std::move(name), kind));
  return *_scenes.back();
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> scenes;
  for (const auto& s : _scenes) {
    if (s->GetKind() != Scene::Kind::Templates) scenes.push_back(s.get());
  }
  return scenes;
}

void World::RunScene(Scene& scene) {
  const SceneChangeLock waking(*this);
  scene._running = true;
  // Objects made by hooks during the loop lie beyond this count; the scene already runs, so
  // creating them has woken them. Only roots are visited, as activation goes down to the children
  // by itself.
  const std::size_t count = _objects.size();
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* object = _objects[i].get();
    if (object != nullptr && object->_scene == &scene && object->_transform->Parent() == nullptr) {
      RefreshActive(*object);
    }
  }
}

void World::UnloadScene(Scene& scene) {
  if (SceneChangesLocked()) {
    Debug::EngineError("UnloadScene('" + scene.Name() +
                       "') refused while hooks run (in a frame, or while a scene starts or "
                       "unloads): it would free objects whose hooks are still on the stack; "
                       "load the next scene with SceneManager::LoadScene, which replaces the "
                       "level at the end of the frame");
    return;
  }
  const SceneChangeLock unloading(*this);
  // The size is read again each turn, so objects that a hook adds to this scene while it unloads
  // are destroyed as well.
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    GameObject* object = _objects[i].get();
    if (object != nullptr && object->_scene == &scene && object->_transform->Parent() == nullptr) {
      DestroyNow(*object);
    }
  }
  scene._running = false;
  if (_activeScene == &scene) _activeScene = nullptr;
  if (scene.GetKind() == Scene::Kind::Level) {
    // Frees a level's Scene, so `scene` must not be used below this line. The persistent and
    // templates scenes stay and can be filled again.
    std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
  }
  Compact();
}

// ---- Creation and cloning -----------------------------------------------------------------

Scene& World::DefaultScene() {
  if (_activeScene == nullptr) {
    // Objects made before any scene loads (tests, tools) get a running scene of their own.
    _activeScene = &CreateScene("Untitled", Scene::Kind::Level);
    _activeScene->_running = true;
  }
  return *_activeScene;
}

// Only makes the object and gives it a slot. The caller links it to a parent and then calls
// RefreshActive, so that no hook sees it half built.
GameObject& World::NewObject(std::string name, Scene* scene) {
  NoteChange();
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& object = *owned;
  object._worldIndex = _objects.size();
  object._scene = scene;
  _objects.push_back(std::move(owned));
  return object;
}

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
  if (parent != nullptr) {
    // A parent's scene wins over the one passed in, which keeps a hierarchy within a single scene.
    scene = parent->GetGameObject()._scene;
  } else if (scene == nullptr) {
    scene = &DefaultScene();
  }
  GameObject& object = NewObject(std::move(name), scene);
  if (parent != nullptr) {
    // Linked directly instead of through SetParent: a new object has no world placement to keep,
    // and its caches are still stale.
    object._transform->_parent = parent;
    parent->_children.push_back(object._transform.get());
  }
  RefreshActive(object);
  return object;
}

// Copies the structure without waking anything and notes each original with its copy. Field values
// wait until the whole tree exists, since a field may point to an object that is copied later.
GameObject& World::Clone(const GameObject& source, Transform* parent, Scene* scene,
                         std::vector<std::pair<const Object*, Object*>>& copies) {
  GameObject& copy = NewObject(source._name, scene);
  copy._tag = source._tag;
  copy._layer = source._layer;
  copy._activeSelf = source._activeSelf;
  Transform& t = *copy._transform;
  t._localPosition = source._transform->_localPosition;
  t._localRotation = source._transform->_localRotation;
  t._localScale = source._transform->_localScale;
  if (parent != nullptr) {
    t._parent = parent;
    parent->_children.push_back(&t);
  }
  copies.emplace_back(&source, &copy);
  copies.emplace_back(source._transform.get(), &t);
  for (const auto& component : source._components) {
    const ComponentType* type = component->_type;
    if (type == nullptr || !type->Create) {
      Debug::EngineError("Instantiate: " + component->TypeName() + " on '" + source.Path() +
                         "' is not a registered component and was not copied");
      // With no entry in `copies`, references to this component go on pointing at the original.
      continue;
    }
    std::unique_ptr<Component> made = type->Create();
    made->_enabled = component->_enabled;
    Component& added = copy.Attach(std::move(made));
    copies.emplace_back(component.get(), &added);
  }
  for (const Transform* child : source._transform->Children()) {
    Clone(child->GetGameObject(), &t, scene, copies);
  }
  return copy;
}

void World::CopyFields(const Component& source, Component& target,
                       const std::vector<std::pair<const Object*, Object*>>& copies) {
  for (const FieldInfo* field : source._type->AllFields()) {
    // Properties and fields without a setter are not carried over.
    if (field->Access == FieldAccess::Property || !field->Set) continue;
    const std::size_t count = field->Count(source);
    // The target's array needs its full length before elements are set by index.
    if (field->IsArray) field->Resize(target, count);
    for (std::size_t i = 0; i < count; ++i) {
      FieldValue value = field->Get(source, i);
      // A field that points from one copied object to another is redirected to the copy; a
      // reference to something outside the tree keeps its target.
      if (auto* target_ = std::get_if<Object*>(&value); target_ != nullptr && *target_ != nullptr) {
        // References inside the copied hierarchy follow the copy.
        for (const auto& [from, to] : copies) {
          if (from == *target_) {
            *target_ = to;
            break;
          }
        }
      }
      field->Set(target, i, value);
    }
  }
}

GameObject& World::CloneTree(const GameObject& original, Transform* parent) {
  Scene* scene = parent ? parent->GetGameObject()._scene : nullptr;
  // Without a parent the copy goes to the active scene, not to the original's, so a copy of a
  // template does not end up among the templates.
  if (scene == nullptr) scene = &DefaultScene();
  std::vector<std::pair<const Object*, Object*>> copies;
  GameObject& copy = Clone(original, parent, scene, copies);
  for (const auto& [from, to] : copies) {
    const auto* source = dynamic_cast<const Component*>(from);
    // Game objects fail the cast to Component, and a transform's values were already set by Clone.
    if (source != nullptr && source->_type != nullptr && dynamic_cast<Transform*>(to) == nullptr) {
      CopyFields(*source, *static_cast<Component*>(to), copies);
    }
  }
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
  GameObject& copy = CloneTree(original, parent);
  // Clone copied the local values, which mean another place under another parent, so the
  // original's world placement is written over them. Otherwise the local values stand as copied.
  if (worldPositionStays && parent != nullptr) {
    copy._transform->SetPosition(original._transform->Position());
    copy._transform->SetRotation(original._transform->Rotation());
    copy._transform->SetLossyScale(original._transform->LossyScale());
  }
  RefreshActive(copy);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  // Placed before it wakes, so Awake already sees the final pose.
  GameObject& copy = CloneTree(original, parent);
  // Both are world values even with a parent given. The scale stays the copied local one, so a
  // parent's scale multiplies it.
  copy._transform->SetPosition(position);
  copy._transform->SetRotation(rotation);
  RefreshActive(copy);
  return copy;
}

// ---- Destruction --------------------------------------------------------------------------

void World::Destroy(GameObject& object) {
  if (object._destroyQueued) return;
  object._destroyQueued = true;
  _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component) != nullptr) {
    Debug::EngineError("Destroy: a Transform cannot be destroyed on its own; destroy '" +
                       component.GetGameObject().Path() + "' instead");
    return;
  }
  if (component._destroyQueued) return;
  component._destroyQueued = true;
  _destroyComponents.emplace_back(&component);
}

void World::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    // Taken out of the member first, because hooks may queue more while this list is walked; those
    // wait for the next turn of the outer loop.
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& ref : components) {
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& ref : objects) {
      // If a parent and its child are both queued, deleting the parent takes the child with it,
      // and the child's reference then gives null.
      if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
  }
  if (_needsCompact) Compact();
}

// Hooks run while the component is still whole: OnDisable if it was in effect, then OnDestroy if
// it ever woke. Only then is its slot emptied and the component freed, so the reference is dead
// after the erase.
void World::DestroyComponentNow(Component& component) {
  NoteChange();
  GameObject& object = *component._gameObject;
  if (component._awoken && component._enabled && object._activeInHierarchy) {
    DisableComponent(component);
  }
  _routines.StopAllFor(component);
  if (component._awoken) CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
  _components[component._worldIndex] = nullptr;
  _needsCompact = true;
  std::erase_if(object._components, [&](const auto& c) { return c.get() == &component; });
  // Once more now that it is gone: a lookup made by its hooks above still saw it.
  NoteChange();
}

// Runs on the parent before its children, and takes a copy of the child list because a hook may
// re-parent.
void World::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._awoken) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  const std::vector<Transform*> children = object._transform->Children();
  for (Transform* child : children) CallOnDestroy(child->GetGameObject());
}

// The order matters: the whole tree is switched off, then OnDestroy runs throughout it, and only
// then is memory freed, so each hook can still reach the rest of the tree. The flag comes first so
// that a hook's Destroy on this object queues nothing.
void World::DestroyNow(GameObject& object) {
  object._destroyQueued = true;
  SetActiveInHierarchy(object, false);
  CallOnDestroy(object);
  object._transform->DetachFromParent();
  DeleteObject(object);
}

void World::DeleteObject(GameObject& object) {
  NoteChange();
  const std::vector<Transform*> children = object._transform->Children();
  for (Transform* child : children) DeleteObject(child->GetGameObject());
  for (const auto& c : object._components) {
    _routines.StopAllFor(*c);
    _components[c->_worldIndex] = nullptr;
  }
  _needsCompact = true;
  // Empties the slot without closing it, so the indexes of other objects hold until Compact.
  _objects[object._worldIndex].reset();
}

// Indexes shift here, so this must not happen in the middle of a RunHook pass. With A, null, C the
// index of C goes from 2 to 1, and a runner still holding 2 would point past the end; hence the
// renumbering, the fresh _live flags and the rebuilt runners.
void World::Compact() {
  std::erase(_components, nullptr);
  _live.resize(_components.size());
  for (std::size_t i = 0; i < _components.size(); ++i) {
    _components[i]->_worldIndex = i;
    NoteLive(*_components[i]);
  }
  RebuildRunners();
  std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
  for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_worldIndex = i;
  _needsCompact = false;
}

// ---- Activation ---------------------------------------------------------------------------

bool World::SceneRuns(const GameObject& object) const {
  return object._scene != nullptr && object._scene->_running;
}

// A root takes its scene's running state in place of a parent's. An object with its own flag set
// under an inactive parent stays inactive.
void World::RefreshActive(GameObject& object) {
  const Transform* parent = object._transform->Parent();
  const bool parentActive = parent ? parent->GetGameObject()._activeInHierarchy : SceneRuns(object);
  SetActiveInHierarchy(object, parentActive && object._activeSelf);
}

void World::SetActiveInHierarchy(GameObject& object, bool active) {
  if (object._activeInHierarchy == active) return;
  NoteChange();
  object._activeInHierarchy = active;
  // All flags are brought up to date before the first hook, which may already lead to a lookup or
  // a further change.
  for (const auto& c : object._components) NoteLive(*c);
  // Hooks may add components or change activation again: index loops, re-checked each turn.
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    if (object._activeInHierarchy != active) return;  // a hook already handled the rest
    Component& c = *object._components[i];
    if (active) {
      // Waking happens on the first activation, even for a disabled component; OnEnable waits
      // until it is enabled.
      if (!c._awoken) {
        c._awoken = true;
        CallHook(c, "Awake", [&] { c.Awake(); });
        if (object._activeInHierarchy != active) return;
      }
      if (c._enabled) EnableComponent(c);
    } else {
      if (c._awoken && c._enabled) DisableComponent(c);
      // Switching an object off stops the routines of its disabled components too.
      _routines.StopAllFor(c);
    }
  }
  if (object._activeInHierarchy != active) return;
  const std::vector<Transform*> children = object._transform->Children();
  for (Transform* child : children) {
    GameObject& childObject = child->GetGameObject();
    if (child->Parent() != object._transform.get()) continue;  // moved away by a hook
    SetActiveInHierarchy(childObject, object._activeInHierarchy && childObject._activeSelf);
  }
}

void World::EnableComponent(Component& component) {
  CallHook(component, "OnEnable", [&] { component.OnEnable(); });
  // Start is only queued here and runs in the next RunStarts, so it comes after OnEnable.
  if (!component._started) QueueStart(component);
}

// Calls the hook and leaves routines alone: disabling a single component does not stop them here,
// while deactivating or destroying its object does.
void World::DisableComponent(Component& component) {
  CallHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::ComponentEnabledChanged(Component& component) {
  NoteChange();
  NoteLive(component);
  // On a sleeping object only the flags change; the next activation reads _enabled and calls the
  // hooks then.
  if (!component._gameObject->_activeInHierarchy || !component._awoken) return;
  if (component._enabled) {
    EnableComponent(component);
  } else {
    DisableComponent(component);
  }
}

void World::QueueStart(Component& component) {
  // Enabling, disabling and enabling again before the next start pass still queues it once.
  if (component._startQueued) return;
  component._startQueued = true;
  _startQueue.emplace_back(&component);
}

void World::Register(Component& component) {
  NoteChange();
  component._worldIndex = _components.size();
  _components.push_back(&component);
  // A placeholder that keeps _live as long as _components, so that NoteLive can write to this
  // index.
  _live.push_back(false);
  NoteLive(component);
  _runsFixedUpdate.push_back(component._worldIndex);
  _runsUpdate.push_back(component._worldIndex);
  _runsLateUpdate.push_back(component._worldIndex);
  GameObject& object = *component._gameObject;
  // On an active object the component wakes right here; on an inactive one it waits for
  // SetActiveInHierarchy. Awake may switch the object off, hence the second test.
  if (object._activeInHierarchy) {
    component._awoken = true;
    CallHook(component, "Awake", [&] { component.Awake(); });
    if (object._activeInHierarchy && component._enabled) EnableComponent(component);
  }
}

void World::MoveToScene(GameObject& object, Scene* scene) {
  NoteChange();
  object._scene = scene;
  for (Transform* child : object._transform->Children()) MoveToScene(child->GetGameObject(), scene);
}

void World::ParentChanged(GameObject& object) {
  // An object that becomes a root stays in the scene it was in.
  if (const Transform* parent = object._transform->Parent()) {
    MoveToScene(object, parent->GetGameObject()._scene);
  }
  RefreshActive(object);
}

// Joins two conditions in one flag that RunHook can read without touching the component, so it
// must be called whenever either of them changes.
void World::NoteLive(const Component& component) {
  _live[component._worldIndex] = component._enabled && component._gameObject->_activeInHierarchy;
}

void World::NoteChange() {
  // One count for every world, so that a stamp never repeats in another one.
  static std::uint64_t everyChange = 0;
  _changes = ++everyChange;
}

void World::OnTagRefused(std::string_view tag) const {
  Debug::EngineError("unknown tag '" + std::string(tag) + "' (add it to the project's tags)");
}

// ---- Lookups ------------------------------------------------------------------------------

const std::vector<GameObject*>& World::Tagged(std::string_view tag) const {
  auto lookup = std::find_if(_tagLookups.begin(), _tagLookups.end(),
                             [&](const TagLookup& l) { return l.Tag == tag; });
  if (lookup == _tagLookups.end()) {
    lookup = _tagLookups.insert(_tagLookups.end(), TagLookup{std::string(tag), 0, {}, false});
  }
  // A list stamped 7 is served while _changes is 7; once a change moves that on, it is filled
  // again. Valid makes a new entry fill even if its stamp of 0 happens to match.
  if (!lookup->Valid || lookup->Stamp != _changes) {
    lookup->Found.clear();
    for (const auto& o : _objects) {
      if (o && o->_activeInHierarchy && o->_tag == tag) lookup->Found.push_back(o.get());
    }
    lookup->Stamp = _changes;
    lookup->Valid = true;
  }
  return lookup->Found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  const std::vector<GameObject*>& found = Tagged(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  // Returned as a copy, so the caller may create or destroy objects while going through it; the
  // kept list may be refilled by the next lookup.
  return Tagged(tag);
}

// Roots come first: "Arena/Door" tries each visible root named "Arena" and searches below it for
// "Door". If that fails, the whole text is compared with the name of every object at any depth,
// and counts only when exactly one visible object bears it.
GameObject* World::Find(std::string_view pathOrName, bool includeInactive) const {
  auto visible = [&](const GameObject& o) {
    return o._scene != _templates && (includeInactive || o._activeInHierarchy);
  };
  const std::size_t slash = pathOrName.find('/');
  const std::string_view rootName = pathOrName.substr(0, slash);
  for (const auto& o : _objects) {
    if (!o || o->_transform->Parent() != nullptr || o->_name != rootName || !visible(*o)) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->_transform->Find(pathOrName.substr(slash + 1))) {
      if (visible(t->GetGameObject())) return &t->GetGameObject();
    }
  }
  GameObject* unique = nullptr;
  for (const auto& o : _objects) {
    if (!o || o->_name != pathOrName || !visible(*o)) continue;
    if (unique != nullptr) return nullptr;  // ambiguous: a name two objects share
    unique = o.get();
  }
  return unique;
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> objects;
  for (const auto& o : _objects) {
    if (o && o->_scene != _templates) objects.push_back(o.get());
  }
  return objects;
}

std::size_t World::ObjectCount() const {
  return Objects().size();
}

// ---- Per-frame hooks ----------------------------------------------------------------------

void World::RunStarts() {
  while (!_startQueue.empty()) {
    // Start may create or enable more components; they land in the emptied member queue and are
    // started by the next turn of the loop.
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& ref : queue) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      // Cleared before the test, so that a component passed over now can be queued again.
      c->_startQueued = false;
      if (c->_started || !c->IsActiveAndEnabled()) continue;  // OnEnable queues it again
      // Set before the call, so switching the component off and on inside Start does not queue a
      // second one.
      c->_started = true;
      CallHook(*c, "Start", [c] { c->Start(); });
    }
  }
}

// Walks a runner list and closes it up in place: with runners 0, 1, 2, 3, where slot 1 is empty
// and component 2 has its skip flag set, 0 and 3 remain. `kept` never passes `r`, so no entry is
// overwritten before it is read.
template <class Hook>
void World::RunHook(std::vector<std::size_t>& runners, bool Component::*skip, const char* name,
                    Hook hook) {
  // Components added during the pass are appended here but have not started, so the started
  // test keeps them out; the list is re-read each turn and closed up behind the pass.
  std::size_t kept = 0;
  for (std::size_t r = 0; r < runners.size(); ++r) {
    const std::size_t index = runners[r];
    Component* c = _components[index];
    if (c == nullptr) continue;
    // One that cannot run now waits without being read: a level's templates and pooled objects
    // hold thousands, asleep, that have never had the chance to show they lack the hook.
    if (!_live[index]) {
      runners[kept++] = index;
      continue;
    }
    if (c->*skip) continue;
    // Kept before the hook is called, and also when the component has not started, so it gets its
    // turn in a later pass.
    runners[kept++] = index;
    if (!c->_started || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
    CallHook(*c, name, [&] { hook(*c); });
  }
  runners.resize(kept);
}

// Reads each slot without a null test, so Compact must have removed the empty ones first. Walking
// _components in order keeps the hooks in the order of registration.
void World::RebuildRunners() {
  const auto rebuild = [this](std::vector<std::size_t>& runners, bool Component::*skip) {
    runners.clear();
    for (std::size_t i = 0; i < _components.size(); ++i) {
      if (!(_components[i]->*skip)) runners.push_back(i);
    }
  };
  rebuild(_runsFixedUpdate, &Component::_skipFixedUpdate);
  rebuild(_runsUpdate, &Component::_skipUpdate);
  rebuild(_runsLateUpdate, &Component::_skipLateUpdate);
}

void World::RunFixedUpdate() {
  RunStarts();
  RunHook(_runsFixedUpdate, &Component::_skipFixedUpdate, "FixedUpdate",
          [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
  // Starts whatever woke since the last start pass, for instance in a FixedUpdate, so that Start
  // comes before the first Update.
  RunStarts();
  RunHook(_runsUpdate, &Component::_skipUpdate, "Update", [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
  // No start pass here: a component woken during Update or a routine starts next frame,
  // before its first FixedUpdate/Update, and until then RunHook passes it over.
  RunHook(_runsLateUpdate, &Component::_skipLateUpdate, "LateUpdate",
          [](Component& c) { c.LateUpdate(); });
}

}  // namespace klonkeroo
