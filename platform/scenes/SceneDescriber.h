#pragma once
// Engine-internal: the first pass of a load, a scene or prefab file to its description, with
// prefab instances expanded and their overrides applied; each description is validated before
// it is handed out. A prefab is described once and kept, and the prefabs each file uses are
// tracked, so a file watcher knows what a scene is made of. Refusals throw a
// scene_file::FileError.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scenes/SceneDescription.h"
#include "platform/scenes/SceneFileText.h"

namespace klonkeroo {

class World;

class SceneDescriber {
 public:
  SceneDescriber(World& world, std::filesystem::path assets);

  // The description of the scene file at `path`; `label` names it in messages.
  std::shared_ptr<const SceneDescription> DescribeScene(const std::filesystem::path& path,
                                                        const std::string& label);
  // The description of a prefab by name; `where` is the place that asked for it.
  std::shared_ptr<const SceneDescription> DescribePrefab(const std::string& name,
                                                         const std::string& where);
  // True while `prefab` is being described: a file that names itself is checked as it stands.
  bool IsDescribing(const std::string& prefab) const;
  // The prefabs the last scene described uses, directly or through other prefabs.
  const std::set<std::string>& PrefabsTouched() const { return _touched; }
  // Drops what a refused description left half done.
  void ForgetUnfinished() { _prefabStack.clear(); }
  // Forgets the prefabs read so far, so that the next load reads them again.
  void ForgetFiles();
  // Drops the prefabs' descriptions but keeps what each is made of: once a scene is built its
  // templates hold all that its prefabs' descriptions did, and they run to megabytes.
  void ForgetPrefabDescriptions() { _prefabs.clear(); }

 private:
  std::shared_ptr<const SceneDescription> DescribeFile(const std::filesystem::path& path,
                                                       const std::string& label, bool isPrefab);
  void ReadLooks(const scene_file::json& v, ObjectDesc& desc, const std::string& where);
  void ReadObject(const scene_file::json& v, const std::string& parentId, const std::string& where,
                  SceneDescription& out);
  void ExpandPrefab(const std::string& name, const std::string& instanceId,
                    const std::string& where, SceneDescription& out);
  void ApplyOverrides(const scene_file::json& overrides, const std::string& instanceId,
                      const std::string& where, SceneDescription& out, std::size_t rootIndex);

  World& _world;
  std::filesystem::path _assets;
  std::map<std::string, std::shared_ptr<const SceneDescription>, std::less<>> _prefabs;
  std::vector<std::string> _prefabStack;  // prefabs being described, to catch cycles
  int _autoId = 0;
  // Prefabs the file being described uses, directly or through other prefabs; per prefab once
  // described.
  std::set<std::string> _touched;
  std::map<std::string, std::set<std::string>, std::less<>> _prefabDeps;
};

}  // namespace klonkeroo
