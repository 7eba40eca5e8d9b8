#pragma once
// Reads scene and prefab files (JSON under assets/) and builds their objects.
// Describe, then validate, then create: a file is parsed and checked completely before any
// object exists, so a bad file changes nothing and its message names the file and the place.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace klonkeroo {

class Component;
class GameObject;
class Scene;
class Transform;
class World;
struct SceneDescription;

struct SceneLoadResult {
  bool Ok = false;
  std::string Error;  // "<file>: <place>: <what is wrong>"
};

class SceneLoader {
 public:
  SceneLoader(World& world, std::filesystem::path assets);
  ~SceneLoader();

  // A scene or prefab name is a relative path of letters, digits, spaces, '_', '-' and '.'
  // segments joined by '/', with no ".." and no leading '/'.
  static bool IsSafeName(std::string_view name);

  // Parses and validates a scene file without creating anything; cached by name until the
  // scene is built (ForgetDescription).
  SceneLoadResult Describe(std::string_view sceneName,
                           std::shared_ptr<const SceneDescription>* out);
  // Drops the cached description of a scene, and those of the prefabs read so far, once its
  // objects are made (the prefabs' templates hold the rest): a level's descriptions run to
  // megabytes, a session plays many levels, and loading one again reads its files again (a few
  // milliseconds). What the scene is made of (PrefabsUsedBy) stays known.
  void ForgetDescription(std::string_view sceneName);
  // Creates the objects of a validated description in `scene` (which must not run yet).
  void Create(const SceneDescription& description, Scene& scene);
  // Loads the project's tags and layers from project.json (absent file: built-in names only).
  SceneLoadResult LoadProjectSettings();
  // The template of a prefab, loaded once into the world's template scene; nullptr with an
  // error message when it cannot be loaded.
  GameObject* Template(std::string_view prefabName, std::string* error);

  // Sets one registered field of a live component from a JSON value, read and checked exactly
  // as a scene file's value is, with the same messages ("<where>.<field>: <what is wrong>").
  // A reference {"ref": "Root/Child"} names an object of the open scenes by its hierarchy path.
  // Nothing changes when the value is refused.
  SceneLoadResult EditField(Component& component, std::string_view field,
                            std::string_view valueJson, const std::string& where);
  // The same for "position", "euler" or "scale" of a transform (local, as in scene files).
  SceneLoadResult EditTransform(Transform& transform, std::string_view part,
                                std::string_view valueJson, const std::string& where);
  // Every prefab a described scene uses, directly or through other prefabs, by name.
  std::vector<std::string> PrefabsUsedBy(std::string_view sceneName) const;
  // Forgets the files read so far, so that the next load reads them again.
  void ForgetFiles();

  std::filesystem::path ScenePath(std::string_view name) const;
  std::filesystem::path PrefabPath(std::string_view name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace klonkeroo
