/*
 * Records the path of each throwable from the frame it is first found active and without a parent,
 * as log lines for tests to parse after the run. Each Update first adds newly loose throwables to
 * a list, then logs one line for each listed object that is still on, so a throw has its first
 * sample in the frame it is found.
 */
#include "tests/game/ThrowWatch.h"

#include <algorithm>
#include <cstdio>
#include <typeindex>

#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "player/Knife.h"

namespace klonkeroo::test {

void ThrowWatch::Update() {
  // A throwable that has left the hand hangs from no parent.
  for (GameObject* object : GetGameObject().GetWorld().Objects()) {
    if (object->GetComponent<Knife>() == nullptr || object->GetTransform().Parent() != nullptr)
      continue;
    if (!object->ActiveInHierarchy()) continue;
    const bool known = std::any_of(_thrown.begin(), _thrown.end(),
                                   [&](const Watched& w) { return w.Object.Get() == object; });
    if (!known) _thrown.push_back({Ref<GameObject>(object), false});
  }
  // The index in the list is the logged id, so a finished throw is marked Off and kept: erasing it
  // would renumber the later ones.
  for (std::size_t id = 0; id < _thrown.size(); ++id) {
    Watched& w = _thrown[id];
    GameObject* object = w.Object.Get();
    if (w.Off) continue;
    char line[320];
    // A destroyed object ends its throw just as an inactive one does; the null test comes first
    // because the calls after it need the object.
    if (object == nullptr || !object->ActiveInHierarchy()) {
      w.Off = true;
      std::snprintf(line, sizeof line, "thrown id=%zu off t=%.5f", id, Time::GameTimeExact());
      Debug::Log(line);
      continue;
    }
    const Knife& knife = *object->GetComponent<Knife>();
    const FieldValue flying = knife.Type()->FindField("_isFlying")->Get(knife, 0);
    const Vector3 p = object->GetTransform().Position();
    const Vector3 f = object->GetTransform().Forward();
    std::snprintf(
        line, sizeof line,
        "thrown id=%zu t=%.5f x=%.4f y=%.4f z=%.4f fx=%.5f fy=%.5f fz=%.5f flying=%d tag=%s", id,
        Time::GameTimeExact(), p.x, p.y, p.z, f.x, f.y, f.z, std::get<bool>(flying) ? 1 : 0,
        object->Tag().c_str());
    Debug::Log(line);
  }
}

void RegisterThrowWatch() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(ThrowWatch))) != nullptr) return;
  registry.Register<ThrowWatch>("ThrowWatch");
}

}  // namespace klonkeroo::test
