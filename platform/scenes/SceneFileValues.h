#pragma once
// Engine-internal: the values of a scene file read against the type registry: numbers,
// vectors, colours, field values, components and transforms. A value that does not fit ends
// the description with a FileError naming its place.

#include <set>
#include <string>

#include "platform/scenes/SceneDescription.h"
#include "platform/scenes/SceneFileText.h"

namespace klonkeroo {

class ComponentType;

namespace scene_file {

// Refuses a key of `object` that is not `allowed`.
void CheckKeys(const json& object, const std::set<std::string>& allowed, const std::string& where);

Vector3 ReadVector3(const json& v, const std::string& where);

// One field of a component of `type`, as a scene file or a live edit gives it.
FieldDesc ReadField(const ComponentType& type, const std::string& name, const json& v,
                    const std::string& where);

// Sets or replaces field values on a component description (overrides replace).
void ReadFields(ComponentDesc& component, const json& fields, const std::string& where);

ComponentDesc ReadComponent(const json& v, const std::string& where);

// The "position", "euler" and "scale" of an object (local, as in scene files).
void ReadTransform(const json& v, ObjectDesc& desc, const std::string& where);

}  // namespace scene_file
}  // namespace klonkeroo
