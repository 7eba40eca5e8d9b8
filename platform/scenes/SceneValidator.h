#pragma once
// Engine-internal: the second pass of a load, a description checked as a whole before anything
// is created: ids unique, parents present and free of cycles, each reference landing on what its
// field wants, and each component type's own check. A prefab a field names is described (and so
// checked) too. Refusals throw a scene_file::FileError.

#include <string>

#include "platform/scenes/SceneDescription.h"

namespace klonkeroo {

class SceneDescriber;

void ValidateDescription(const SceneDescription& description, SceneDescriber& prefabs);

// The words of a reference that does not resolve, for files and live edits alike.
namespace scene_file {
std::string NoObject(const std::string& id);
std::string NoObjectOrComponent(const std::string& id);
std::string HasNo(const std::string& id, const FieldInfo& field);
}  // namespace scene_file

}  // namespace klonkeroo
