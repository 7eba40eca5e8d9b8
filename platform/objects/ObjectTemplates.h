/*
 * Finds components by type on one object, up through its ancestors or down through its
 * descendants. Match tests each component, the hierarchy searches repeat the single-object search
 * on every object they visit, and the Component versions forward to their owner. Single results
 * are the first match in attachment order, with an object tried before its relatives, and null
 * when there is none. The returned pointers don't own anything.
 */
#pragma once
// Template bodies of GameObject and Component lookups; they need both types complete, so
// they live here and every object header ends up including this file.

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"

namespace klonkeroo {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below empties the unique_ptr; the object itself stays put, so the
  // reference remains good.
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  // The Transform lives in its own member and not in _components, so the loop below would miss it.
  if constexpr (std::is_same_v<T, Transform>) {
    return _transform.get();
  } else {
    for (const auto& c : _components) {
      if (T* match = Match<T>(c.get())) return match;
    }
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& c : _components) {
    if (T* match = Match<T>(c.get())) result.push_back(match);
  }
  return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object and doesn't look at active flags, so a match on an inactive ancestor
  // counts.
  for (const Transform* t = _transform.get(); t != nullptr; t = t->Parent()) {
    if (T* match = t->GetGameObject().GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Ends the search for this whole branch, so nothing below an object that is inactive in the
  // hierarchy is visited.
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* match = GetComponent<T>()) return match;
  for (const Transform* child : _transform->Children()) {
    // Finishes one child's subtree before the next sibling: with children A and B, and A1 under A,
    // the order is this object, A, A1, B.
    if (T* match = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  if (!includeInactive && !_activeInHierarchy) return result;
  for (T* match : GetComponents<T>()) result.push_back(match);
  for (const Transform* child : _transform->Children()) {
    // Each level builds its own vector and the parent copies it, so a match three levels down is
    // copied on once per level.
    for (T* match : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) {
      result.push_back(match);
    }
  }
  return result;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace klonkeroo
