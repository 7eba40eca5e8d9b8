/*
 * Turns registered component fields into JSON by visiting the variant and choosing a form by the
 * type it holds, with the field's own description deciding only whether an integer is an enum. An
 * array field is read element by element through the same conversion, so a value looks alike alone
 * or in a list.
 */
#include "platform/scenes/FieldJson.h"

#include <cmath>

#include "platform/objects/GameObject.h"

namespace klonkeroo {
namespace {

// JSON has no NaN or infinity, so such a number becomes null; a vector (1, NaN, 3) gives [1.0,
// null, 3.0].
nlohmann::json Number(float f) {
  if (!std::isfinite(f)) return nullptr;
  return static_cast<double>(f);
}

}  // namespace

nlohmann::json FieldValueToJson(const FieldInfo& field, const FieldValue& value) {
  return std::visit(
      [&](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
          // Int and enum fields share the int32 alternative, so the kind tells them apart. A value
          // with no name falls through and is written as its number.
          if (field.Kind == FieldKind::Enum && field.Enum != nullptr) {
            if (const std::string* name = field.Enum->NameOf(v)) return *name;
          }
          return v;
        } else if constexpr (std::is_same_v<V, float>) {
          return Number(v);
        } else if constexpr (std::is_same_v<V, Vector3>) {
          return nlohmann::json::array({Number(v.x), Number(v.y), Number(v.z)});
        } else if constexpr (std::is_same_v<V, Color>) {
          return nlohmann::json::array({Number(v.r), Number(v.g), Number(v.b), Number(v.a)});
        } else {
          // What remains is Object*. A component is reported by the path of the object that holds
          // it.
          if (v == nullptr) return nullptr;
          if (const auto* object = dynamic_cast<const GameObject*>(v)) return object->Path();
          if (const auto* component = dynamic_cast<const Component*>(v)) {
            return component->GetGameObject().Path();
          }
          return nullptr;
        }
      },
      value);
}

nlohmann::json FieldToJson(const FieldInfo& field, const Component& component) {
  if (!field.IsArray) return FieldValueToJson(field, field.Get(component, 0));
  nlohmann::json array = nlohmann::json::array();
  const std::size_t count = field.Count(component);
  for (std::size_t i = 0; i < count; ++i)
    array.push_back(FieldValueToJson(field, field.Get(component, i)));
  return array;
}

}  // namespace klonkeroo
