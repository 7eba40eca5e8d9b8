// Scene and prefab files to live objects, in three passes, each in a file of its own: describe
// (SceneDescriber: JSON to a description, with prefabs expanded and overrides applied), validate
// (SceneValidator: every reference and field against the type registry), create (SceneCreator:
// the description to objects in a scene). A file refused in the first two passes creates
// nothing. The loader keeps the scenes described and not yet built, and what each is made of.

#include "platform/scenes/SceneLoader.h"

#include <map>
#include <set>

#include "platform/objects/World.h"
#include "platform/scenes/ProjectSettingsFile.h"
#include "platform/scenes/SceneCreator.h"
#include "platform/scenes/SceneDescriber.h"
#include "platform/scenes/SceneDescription.h"
#include "platform/scenes/SceneFileText.h"
#include "platform/scenes/SceneLiveEdit.h"

namespace klonkeroo {

// The order of the members matters, as they are initialised in this order: Creator is handed
// Describer, which must exist by then. The maps use std::less<> so that a string_view can be
// looked up without building a string.
struct SceneLoader::Impl {
  World& TheWorld;
  std::filesystem::path Assets;
  SceneDescriber Describer;
  SceneCreator Creator;
  std::map<std::string, std::shared_ptr<const SceneDescription>, std::less<>> Scenes;
  // The prefabs each described scene uses, directly or through other prefabs.
  std::map<std::string, std::set<std::string>, std::less<>> SceneDeps;

  // Assets copies the path before Describer takes it by move; the other way round, Assets would be
  // left with a moved-from path.
  Impl(World& world, std::filesystem::path assets)
      : TheWorld(world),
        Assets(assets),
        Describer(world, std::move(assets)),
        Creator(world, Describer) {}
};

SceneLoader::SceneLoader(World& world, std::filesystem::path assets)
    : _impl(std::make_unique<Impl>(world, std::move(assets))) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SceneLoader::~SceneLoader() = default;

// Keeps a name inside its folder once it is joined to a path. "levels/Level 1" passes; "../x",
// "a//b" and "a\b" are refused, while "a..b" passes because just a whole segment of dots counts.
// The limit of 200 is in bytes, and letters outside ASCII are refused.
bool SceneLoader::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/' || name.size() > 200) return false;
  std::size_t start = 0;
  // For "a/b" the first round checks "a" and moves start to 2; the second finds no slash, checks
  // "b" and leaves the loop.
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::string_view segment = name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == ' ' || c == '.';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
  return _impl->Assets / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path SceneLoader::PrefabPath(std::string_view name) const {
  return _impl->Assets / "prefabs" / (std::string(name) + ".json");
}

SceneLoadResult SceneLoader::Describe(std::string_view sceneName,
                                      std::shared_ptr<const SceneDescription>* out) {
  // A cached scene returns before the name and file checks, since its name passed them when it was
  // stored. A change on disk goes unseen until the entry is dropped.
  if (auto it = _impl->Scenes.find(sceneName); it != _impl->Scenes.end()) {
    *out = it->second;
    return {true, {}};
  }
  if (!IsSafeName(sceneName)) {
    return {false, "\"" + std::string(sceneName) + "\" is not a valid scene name"};
  }
  const std::filesystem::path path = ScenePath(sceneName);
  if (!std::filesystem::exists(path)) {
    return {false, "no scene \"" + std::string(sceneName) + "\" (" + path.string() + ")"};
  }
  try {
    auto description =
        _impl->Describer.DescribeScene(path, "scenes/" + std::string(sceneName) + ".json");
    // Stored after DescribeScene has returned, so a refused file is not cached and the next call
    // reads it again. `out` is likewise left untouched on failure.
    _impl->Scenes[std::string(sceneName)] = description;
    // Copied straight away, because PrefabsTouched speaks for the last scene described and the
    // next one replaces it.
    _impl->SceneDeps[std::string(sceneName)] = _impl->Describer.PrefabsTouched();
    *out = description;
    return {true, {}};
  } catch (const scene_file::FileError& e) {
    // Clears the stack of prefabs in progress, so that the next attempt does not mistake one of
    // them for a cycle.
    _impl->Describer.ForgetUnfinished();
    return {false, e.Message};
  }
}

// The description is shared, so a caller still holding the pointer from Describe can go on using
// it. The prefab descriptions are dropped even when the scene itself is not cached.
void SceneLoader::ForgetDescription(std::string_view sceneName) {
  if (auto it = _impl->Scenes.find(sceneName); it != _impl->Scenes.end()) _impl->Scenes.erase(it);
  _impl->Describer.ForgetPrefabDescriptions();
}

void SceneLoader::Create(const SceneDescription& description, Scene& scene) {
  _impl->Creator.Create(description, scene, nullptr);
}

SceneLoadResult SceneLoader::EditField(Component& component, std::string_view field,
                                       std::string_view valueJson, const std::string& where) {
  return EditLiveField(component, field, valueJson, where, _impl->TheWorld, _impl->Creator,
                       _impl->Describer);
}

SceneLoadResult SceneLoader::EditTransform(Transform& transform, std::string_view part,
                                           std::string_view valueJson, const std::string& where) {
  return EditLiveTransform(transform, part, valueJson, where);
}

// Names come out sorted, as they are kept in a set. An empty result means either that the scene
// uses no prefabs or that it has not been described since the last ForgetFiles.
std::vector<std::string> SceneLoader::PrefabsUsedBy(std::string_view sceneName) const {
  auto it = _impl->SceneDeps.find(sceneName);
  if (it == _impl->SceneDeps.end()) return {};
  return {it->second.begin(), it->second.end()};
}

// All four go together: a template or description kept from before would bring old file contents
// into the next load.
void SceneLoader::ForgetFiles() {
  _impl->Scenes.clear();
  _impl->SceneDeps.clear();
  _impl->Describer.ForgetFiles();
  _impl->Creator.ForgetTemplates();
}

// Uses the same Creator as the prefab values of EditField, so both draw on one set of templates.
GameObject* SceneLoader::Template(std::string_view prefabName, std::string* error) {
  return _impl->Creator.TemplateFor(std::string(prefabName), error);
}

// Nothing is cached here, so calling it again goes back to ReadProjectSettings, and ForgetFiles
// has no bearing on it.
SceneLoadResult SceneLoader::LoadProjectSettings() {
  return ReadProjectSettings(_impl->Assets / "project.json", _impl->TheWorld.ProjectTags());
}

}  // namespace klonkeroo
