#pragma once
// A component's scene data as a file gives it, before anything is made, for the checks a type
// runs across its fields when the file is loaded (ComponentType::Check):
//
//   .Check([](const SceneData& data) -> std::string {
//     if (std::get<std::int32_t>(data.Value("_count")) > 1 && !data.Refers("_template"))
//       return "_template: more than one needs a template to make them from";
//     return {};
//   })

#include <string_view>

#include "platform/scenes/FieldValue.h"

namespace klonkeroo {

class ComponentType;
struct ComponentDesc;

class SceneData {
 public:
  SceneData(const ComponentType& type, const ComponentDesc& desc) : _type(type), _desc(desc) {}

  // The value the component starts with: the file's (its first element), or the field's default.
  // Reference fields read as a null Object*.
  FieldValue Value(std::string_view field) const;
  // Whether the file names an object or a template in a reference field.
  bool Refers(std::string_view field) const;

 private:
  const ComponentType& _type;
  const ComponentDesc& _desc;
};

}  // namespace klonkeroo
