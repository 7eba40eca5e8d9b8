/*
 * Builds a game object around its Transform, attaches components and passes state changes on to
 * the World. Both AddComponent forms end in Attach, which sets the owner and type before
 * World::Register sees the component. The Transform is held apart from the component list, so the
 * constructor binds it to its owner directly.
 */
#include "platform/objects/GameObject.h"

#include <typeinfo>

#include "platform/objects/World.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

GameObject::GameObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(new Transform()) {
  _transform->_gameObject = this;
}

// Components go before the Transform so their destructors may still read it.
GameObject::~GameObject() {
  _components.clear();
  _transform.reset();
}

bool GameObject::SetTag(std::string_view tag) {
  if (!_world->ProjectTags().IsKnownTag(tag)) {
    _world->OnTagRefused(tag);
    return false;
  }
  _tag = std::string(tag);
  _world->NoteChange();
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->RefreshActive(*this);
}

std::string GameObject::Path() const {
  std::string path = _name;
  // Walks up and puts each parent's name in front: for C under B under A the path grows from C to
  // B/C to A/B/C.
  for (const Transform* t = _transform->Parent(); t != nullptr; t = t->Parent()) {
    path = t->GetGameObject().Name() + "/" + path;
  }
  return path;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.Create) return nullptr;
  return &Attach(type.Create());
}

std::uintptr_t GameObject::ClassOf(const Component& c) {
  return reinterpret_cast<std::uintptr_t>(&typeid(c));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added._gameObject = this;
  added._type = TypeRegistry::Global().Find(std::type_index(typeid(added)));
  // Moving the pointer leaves the component where it is in memory, so the reference taken above
  // stays valid.
  _components.push_back(std::move(component));
  _world->Register(added);
  return added;
}

}  // namespace klonkeroo
