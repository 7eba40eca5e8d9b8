#pragma once
// Engine-internal: the developer tools' edits of live objects. A value is read and checked
// exactly as a scene file's is, with the same messages, and nothing changes unless all of it is
// accepted. A reference {"ref": "Root/Child"} names an object of the open scenes by its
// hierarchy path.

#include <string>
#include <string_view>

#include "platform/scenes/SceneLoader.h"

namespace klonkeroo {

class Component;
class SceneCreator;
class SceneDescriber;
class Transform;
class World;

SceneLoadResult EditLiveField(Component& component, std::string_view fieldName,
                              std::string_view valueJson, const std::string& where, World& world,
                              SceneCreator& templates, SceneDescriber& prefabs);

SceneLoadResult EditLiveTransform(Transform& transform, std::string_view part,
                                  std::string_view valueJson, const std::string& where);

}  // namespace klonkeroo
