#pragma once
// A named thing in a scene: a tag, a layer, an active flag, a Transform and components.
// Objects are created and destroyed through the World; destruction is deferred to the end of
// the frame, so a raw pointer obtained in a frame stays valid for the rest of that frame.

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
    } else {
      return dynamic_cast<T*>(c);
    }
  }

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
