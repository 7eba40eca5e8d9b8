#pragma once
// A named thing in a scene: a tag, a layer, an active flag, a Transform and components.
// Objects are created and destroyed through the World; destruction is deferred to the end of
// the frame, so a raw pointer obtained in a frame stays valid for the rest of that frame.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/Object.h"

namespace klonkeroo {

class ComponentType;
class Scene;
class Transform;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  // Tags are checked against the project's tag list; an unknown tag is refused and logged.
  bool SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Deactivating disables every component below (OnDisable) and ends the routines they host.
  void SetActive(bool active);

  Transform& GetTransform() const { return *_transform; }
  Scene* GetScene() const { return _scene; }
  World& GetWorld() const { return *_world; }
  // "Root/Child/This".
  std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // Adds a component of a registered type by its description; nullptr for abstract types.
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  // This object, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  GameObject(World& world, std::string name);
  Component& Attach(std::unique_ptr<Component> component);

  template <class T>
  static T* Match(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return ComponentCast<T>::Of(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  // The address of the component's own type_info. Out of line: GCC 12 at -O2, with this
  // inlined beside the cast below, took the static type's type_info for every component.
  static std::uintptr_t ClassOf(const Component& c);

  // Whether a component is a T depends on its class alone, so the answer of one cast is kept
  // for every later component of that class: a lookup over a crowd's objects otherwise pays a
  // full dynamic_cast (a walk of the class tree comparing type names) for each component it
  // passes. The cache is direct-mapped on the class's type_info; a clash only costs a cast.
  template <class T>
  struct ComponentCast {
    static constexpr std::size_t kSlots = 64;
    static constexpr std::uintptr_t kIsA = 1;
    // Each slot holds a type_info address with kIsA in its low bit (type_info is aligned), or
    // zero; relaxed atomics keep two threads looking up at once well-defined.
    static inline std::array<std::atomic<std::uintptr_t>, kSlots> Slots{};

    static T* Of(Component* c) {
      if (c == nullptr) return nullptr;
      const std::uintptr_t type = ClassOf(*c);
      std::atomic<std::uintptr_t>& slot = Slots[(type * 0x9E3779B97F4A7C15ull) >> 58];
      const std::uintptr_t seen = slot.load(std::memory_order_relaxed);
      if ((seen & ~kIsA) == type) return (seen & kIsA) != 0 ? static_cast<T*>(c) : nullptr;
      T* cast = dynamic_cast<T*>(c);
      // A class holding T twice (ambiguous) casts to null; one whose T part is not the one
      // reached from this Component is never cached.
      if (cast == nullptr || cast == static_cast<T*>(c))
        slot.store(type | (cast != nullptr ? kIsA : 0), std::memory_order_relaxed);
      return cast;
    }
  };

  World* _world;
  Scene* _scene = nullptr;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyQueued = false;
  std::size_t _worldIndex = 0;
  std::unique_ptr<Transform> _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace klonkeroo

#include "platform/objects/Transform.h"
