#pragma once
// Engine-internal: a scene or prefab file after parsing and validation, before any object
// exists. Prefab instances are already expanded; parents and references are ids.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scenes/FieldValue.h"

namespace klonkeroo {

class ComponentType;
struct FieldInfo;

struct RefTarget {
  std::string Id;
};
struct PrefabTarget {
  std::string Name;
};
using ElementDesc = std::variant<FieldValue, RefTarget, PrefabTarget>;

struct FieldDesc {
  const FieldInfo* Field = nullptr;
  std::vector<ElementDesc> Elements;
  std::string Where;
};

struct ComponentDesc {
  const ComponentType* Type = nullptr;
  std::string Id;
  bool Enabled = true;
  std::vector<FieldDesc> Fields;
  std::string Where;
};

struct ObjectDesc {
  std::string Id;
  std::string Name;
  std::string Tag = "Untagged";
  int Layer = 0;
  bool Active = true;
  std::string Parent;
  std::optional<Vector3> Position;
  std::optional<Vector3> Euler;
  std::optional<Vector3> Scale;
  std::vector<ComponentDesc> Components;
  std::string Where;
};

struct SceneDescription {
  std::string File;
  std::vector<ObjectDesc> Objects;  // creation order; a parent may come after its child
};

}  // namespace klonkeroo
