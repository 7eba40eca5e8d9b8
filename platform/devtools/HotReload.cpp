#include "platform/devtools/HotReload.h"

#include <system_error>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Scene.h"
#include "platform/path/PathFollower.h"

namespace klonkeroo {
namespace {

// What says a file changed: its time and size (a tool may write twice within a clock tick).
std::string StampOf(const std::filesystem::path& file) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return "missing";
  const auto size = std::filesystem::file_size(file, error);
  return std::to_string(time.time_since_epoch().count()) + "/" + std::to_string(error ? 0 : size);
}

}  // namespace

HotReload::HotReload(Engine& engine) : _engine(engine) {
  Watch(_engine.Scenes().ActiveSceneName());
}

HotReload::Stamps HotReload::Read() const {
  Stamps stamps;
  SceneLoader& loader = _engine.Scenes().Loader();
  stamps[loader.ScenePath(_scene)] = StampOf(loader.ScenePath(_scene));
  for (const std::string& prefab : loader.PrefabsUsedBy(_scene)) {
    stamps[loader.PrefabPath(prefab)] = StampOf(loader.PrefabPath(prefab));
  }
  return stamps;
}

void HotReload::Watch(const std::string& scene) {
  _scene = scene;
  _stamps = scene.empty() ? Stamps{} : Read();
  _changing = false;
}

HotReload::Outcome HotReload::Poll() {
  const std::string scene = _engine.Scenes().ActiveSceneName();
  if (scene != _scene) {
    // Another level opened (the game moved on): its files are the ones to watch now.
    Watch(scene);
    _error.clear();
    return Outcome::Unchanged;
  }
  if (_scene.empty()) return Outcome::Unchanged;
  const Stamps now = Read();
  if (now == _stamps) {
    _changing = false;
    return Outcome::Unchanged;
  }
  if (!_changing || now != _pending) {
    _changing = true;
    _pending = now;
    return Outcome::Unchanged;
  }
  _changing = false;
  return Reload();
}

HotReload::Outcome HotReload::Reload() {
  SceneLoader& loader = _engine.Scenes().Loader();
  loader.ForgetFiles();
  std::shared_ptr<const SceneDescription> description;
  const SceneLoadResult described = loader.Describe(_scene, &description);
  // The files are taken up either way: a broken file is reported once, not at every call.
  _stamps = Read();
  if (!described.Ok) {
    _error = described.Error;
    return Outcome::Refused;
  }
  // Where every rider of the level is along its track, by the rider's place in the hierarchy.
  std::map<std::string, float> rides;
  World& world = _engine.GetWorld();
  for (GameObject* object : world.Objects()) {
    if (object->GetScene() == nullptr || object->GetScene()->GetKind() != Scene::Kind::Level)
      continue;
    if (const PathFollower* follower = object->GetComponent<PathFollower>())
      rides[object->Path()] = follower->Position;
  }
  const SceneLoadResult loaded = _engine.Scenes().LoadNow(_scene);
  if (!loaded.Ok) {
    _error = loaded.Error;
    return Outcome::Refused;
  }
  for (const auto& [path, position] : rides) {
    GameObject* object = world.Find(path, true);
    PathFollower* follower = object != nullptr ? object->GetComponent<PathFollower>() : nullptr;
    if (follower != nullptr) follower->Position = position;
  }
  _error.clear();
  ++_reloads;
  Watch(_scene);
  return Outcome::Reloaded;
}

}  // namespace klonkeroo
