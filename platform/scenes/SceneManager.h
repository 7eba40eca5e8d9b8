#pragma once
// Loading scenes by name: at once (at the end of the current frame, replacing the open
// scenes) or in the background with activation held back until allowed. Objects marked to
// survive loads live in the persistent scene.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/SceneLoader.h"

namespace klonkeroo {

class EventLog;
class GameObject;
class Scene;
class World;

class AsyncOperation {
 public:
  // While false, a scene that has finished loading waits (progress 0.9) instead of activating.
  bool AllowSceneActivation = true;
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  // Empty unless the load failed.
  const std::string& Error() const { return _error; }

 private:
  friend class SceneManager;
  float _progress = 0.0f;
  bool _done = false;
  std::string _error;
};

class SceneManager {
 public:
  SceneManager(World& world, EventLog& events, std::filesystem::path assets);
  ~SceneManager();

  // Game-code facades for the current engine.
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::string GetActiveSceneName();
  static void DontDestroyOnLoad(GameObject& object);

  // Replaces the open scenes now: at start-up and in tests, outside a frame. On failure
  // nothing changes. Refused while hooks run (see World::SceneChangeLock); they use LoadScene.
  SceneLoadResult LoadNow(std::string_view name);
  void RequestLoad(std::string_view name);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
  // End of frame: applies a requested load, and activates a background load when allowed.
  void EndOfFrame();
  std::string ActiveSceneName() const;
  void KeepAcrossLoads(GameObject& object);
  SceneLoader& Loader() { return _loader; }
  // The game asked for a scene (LoadScene or LoadSceneAsync) that could not be loaded: the
  // message of the first such failure, empty while there was none. The game is then left on
  // whatever scene it was leaving, which is the runner's to report.
  const std::string& LoadFailure() const { return _loadFailure; }
  // Called with the message whenever such a load fails.
  void OnLoadFailure(std::function<void(const std::string&)> listener) {
    _onLoadFailure = std::move(listener);
  }

 private:
  struct PendingAsync {
    std::string Name;
    std::shared_ptr<AsyncOperation> Operation;
    std::shared_ptr<const SceneDescription> Description;
    bool Described = false;
  };
  void Activate(std::string_view name, const SceneDescription& description);

  World& _world;
  EventLog& _events;
  SceneLoader _loader;
  std::string _requested;
  bool _hasRequest = false;
  std::vector<PendingAsync> _async;
  std::string _loadFailure;
  std::function<void(const std::string&)> _onLoadFailure;

  void LoadFailed(const std::string& message);
};

}  // namespace klonkeroo
