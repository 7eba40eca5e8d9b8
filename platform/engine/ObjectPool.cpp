/*
 * Keeps the copies of each template in a list keyed by the template's address and hands out one
 * whose lifetime has run out before it instantiates another. Spawn stamps the copy with a return
 * time on the clock that SetClock and ReturnDue set, and ReturnDue switches it off once that time
 * is reached, which makes it available to the next Spawn.
 */
#include "platform/engine/ObjectPool.h"

#include "platform/engine/Engine.h"
#include "platform/objects/World.h"

namespace klonkeroo {

GameObject* ObjectPool::Spawn(const Ref<GameObject>& original, const Vector3& position,
                              const Quaternion& rotation, float lifetime, Transform* parent) {
  const GameObject* source = original.Get();
  if (source == nullptr) return nullptr;
  std::vector<Entry>& entries = _entries[source];
  std::erase_if(entries, [](const Entry& e) { return !e.Copy; });  // gone with their scene
  Entry* entry = nullptr;
  for (Entry& e : entries) {
    if (!e.InUse) {
      entry = &e;
      break;
    }
  }
  GameObject* copy = nullptr;
  if (entry != nullptr) {
    copy = entry->Copy.Get();
    copy->GetTransform().SetParent(parent, false);
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    copy->SetActive(true);
  } else {
    copy = &_world.Instantiate(*source, position, rotation, parent);
    copy->SetActive(true);
    entries.push_back(Entry{Ref<GameObject>(copy), 0.0, false});
    // Taken after the push, since growing the vector can move its entries.
    entry = &entries.back();
  }
  entry->InUse = true;
  // At clock 10.0 with lifetime 1.5, the first ReturnDue given 11.5 or more takes it back.
  entry->ReturnAt = _gameTime + static_cast<double>(lifetime);
  return copy;
}

void ObjectPool::ReturnDue(double gameTime) {
  _gameTime = gameTime;
  for (auto& [source, entries] : _entries) {
    for (Entry& e : entries) {
      if (!e.InUse || gameTime < e.ReturnAt) continue;
      e.InUse = false;
      if (GameObject* copy = e.Copy.Get()) copy->SetActive(false);
    }
  }
}

std::size_t ObjectPool::IdleCount(const GameObject& original) const {
  auto it = _entries.find(&original);
  if (it == _entries.end()) return 0;
  std::size_t idle = 0;
  // Dead copies may still be listed, because only Spawn erases them.
  for (const Entry& e : it->second) idle += (e.Copy && !e.InUse) ? 1 : 0;
  return idle;
}

GameObject* Pool::Spawn(const Ref<GameObject>& original, const Vector3& position,
                        const Quaternion& rotation, float lifetime, Transform* parent) {
  return Engine::Current()->GetPool().Spawn(original, position, rotation, lifetime, parent);
}

}  // namespace klonkeroo
