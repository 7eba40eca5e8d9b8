#pragma once
// Engine-internal: project.json, the project's own tags and layers, the layer pairs that ignore
// each other or report kinematic contacts, the layers taps pass through and the kill height.

#include <filesystem>

#include "platform/scenes/SceneLoader.h"

namespace klonkeroo {

class Tags;

// Reads the settings at `path` into `tags`; an absent file leaves the built-in names only.
SceneLoadResult ReadProjectSettings(const std::filesystem::path& path, Tags& tags);

}  // namespace klonkeroo
