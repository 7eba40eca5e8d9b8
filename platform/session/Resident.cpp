/*
 * Builds a persistent object around one component found by its registered name. The type and the
 * field names are checked before anything is created, so those failures leave the world untouched;
 * a value that a setter refuses shows up later and has to undo the object.
 */
#include "platform/session/Resident.h"

#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

Component* AddResident(Engine& engine, const ResidentComponent& resident, std::string* error) {
  const ComponentType* type = TypeRegistry::Global().Find(resident.Type);
  if (type == nullptr || !type->Create) {
    *error = "no component type '" + resident.Type + "' in this build";
    return nullptr;
  }
  for (const auto& [name, value] : resident.Fields) {
    const FieldInfo* field = type->FindField(name);
    // Array fields are turned down too, because the setting loop below writes index 0 and nothing
    // else.
    if (field == nullptr || !field->Set || field->IsArray) {
      *error = resident.Type + " has no settable field '" + name + "'";
      return nullptr;
    }
  }
  // Inactive while it is put together, so it wakes up with its fields already set.
  World& world = engine.GetWorld();
  GameObject& object = world.CreateObject(resident.Type, nullptr, &world.PersistentScene());
  object.SetActive(false);
  Component* component = object.AddComponent(*type);
  for (const auto& [name, value] : resident.Fields) {
    // The lookup cannot come back null here: the first loop has already found each name.
    if (!type->FindField(name)->Set(*component, 0, value)) {
      *error = resident.Type + "." + name + " does not take that value";
      world.Destroy(object);
      return nullptr;
    }
  }
  object.SetActive(true);
  return component;
}

}  // namespace klonkeroo
