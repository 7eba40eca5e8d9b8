/*
 * Answers questions about a component's starting data from its description, without touching a
 * scene. What the file gives comes first; otherwise the default is read from a component made just
 * for that. A null Object* stands for having no plain value, so a caller using std::get must know
 * the field's type.
 */
#include "platform/scenes/SceneData.h"

#include <memory>
#include <variant>

#include "platform/scenes/SceneDescription.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

namespace {

const FieldDesc* Given(const ComponentDesc& desc, std::string_view field) {
  for (const FieldDesc& f : desc.Fields) {
    if (f.Field != nullptr && f.Field->Name == field) return &f;
  }
  return nullptr;
}

}  // namespace

FieldValue SceneData::Value(std::string_view field) const {
  if (const FieldDesc* given = Given(_desc, field); given != nullptr && !given->Elements.empty()) {
    // An element that is a reference or a prefab name has no value yet and reads as null.
    if (const auto* value = std::get_if<FieldValue>(&given->Elements.front())) return *value;
    return FieldValue(static_cast<Object*>(nullptr));
  }
  const FieldInfo* info = _type.FindField(field);
  if (info == nullptr || !_type.Create) return FieldValue(static_cast<Object*>(nullptr));
  // The temporary component lives only for this call. An array that is empty by default has no
  // first element and gives null.
  const std::unique_ptr<Component> fresh = _type.Create();
  if (info->Count(*fresh) == 0) return FieldValue(static_cast<Object*>(nullptr));
  return info->Get(*fresh, 0);
}

bool SceneData::Refers(std::string_view field) const {
  const FieldDesc* given = Given(_desc, field);
  if (given == nullptr) return false;
  for (const ElementDesc& e : given->Elements) {
    if (std::holds_alternative<RefTarget>(e) || std::holds_alternative<PrefabTarget>(e))
      return true;
  }
  return false;
}

}  // namespace klonkeroo
