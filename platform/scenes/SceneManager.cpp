/*
 * Switches the game from one scene to another. Game code asks through static calls that reach the
 * current engine's manager and merely leave a request; EndOfFrame carries requests out, the plain
 * one first and then the background ones. Both routes describe the scene file before Activate
 * swaps the level scenes, so a file that cannot be described leaves the open scene in place.
 * EndOfFrame has to run while no hooks are on the stack, because a plain request refused by
 * LoadNow is reported as failed and not tried again.
 */
#include "platform/scenes/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/events/EventLog.h"
#include "platform/objects/World.h"

namespace klonkeroo {

SceneManager::SceneManager(World& world, EventLog& events, std::filesystem::path assets)
    : _world(world), _events(events), _loader(world, std::move(assets)) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(std::string_view name) {
  Engine::Current()->Scenes().RequestLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current()->Scenes().RequestLoadAsync(name);
}

std::string SceneManager::GetActiveSceneName() {
  return Engine::Current()->Scenes().ActiveSceneName();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  Engine::Current()->Scenes().KeepAcrossLoads(object);
}

SceneLoadResult SceneManager::LoadNow(std::string_view name) {
  if (_world.SceneChangesLocked()) {
    SceneLoadResult refused;
    refused.Error = "LoadNow('" + std::string(name) +
                    "') refused while hooks run (in a frame, or while a scene starts or "
                    "unloads): it would free objects whose hooks are still on the stack; use "
                    "SceneManager::LoadScene, which loads at the end of the frame";
    Debug::EngineError(refused.Error);
    return refused;
  }
  std::shared_ptr<const SceneDescription> description;
  // A failure is only returned from here; LoadFailure() and the listener learn of it when the call
  // came from EndOfFrame.
  SceneLoadResult result = _loader.Describe(name, &description);
  if (result.Ok) Activate(name, *description);
  return result;
}

void SceneManager::RequestLoad(std::string_view name) {
  // There is one slot, so the last request of a frame wins: asking for A and then B loads only B.
  _requested = std::string(name);
  _hasRequest = true;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  // Background requests queue up instead of replacing each other. The caller shares the operation
  // and may clear AllowSceneActivation before the scene is ready.
  _async.push_back(PendingAsync{std::string(name), operation, nullptr, false});
  return operation;
}

void SceneManager::LoadFailed(const std::string& message) {
  Debug::EngineError(message);
  if (_loadFailure.empty()) _loadFailure = message;
  if (_onLoadFailure) _onLoadFailure(message);
}

void SceneManager::EndOfFrame() {
  if (_hasRequest) {
    // Cleared before loading, because hooks of the starting scene may call LoadScene; clearing it
    // afterwards would drop their request.
    _hasRequest = false;
    const SceneLoadResult result = LoadNow(_requested);
    if (!result.Ok) LoadFailed("scene '" + _requested + "' was not loaded: " + result.Error);
  }
  // The loading half happens in the frame after the request, the activation in a later one.
  for (std::size_t i = 0; i < _async.size();) {
    PendingAsync& pending = _async[i];
    if (!pending.Described) {
      const SceneLoadResult result = _loader.Describe(pending.Name, &pending.Description);
      if (!result.Ok) {
        pending.Operation->_error = result.Error;
        // Done with an error while progress is still 0, so a caller polling IsDone() stops
        // waiting.
        pending.Operation->_done = true;
        LoadFailed("scene '" + pending.Name + "' was not loaded: " + result.Error);
        _async.erase(_async.begin() + static_cast<std::ptrdiff_t>(i));
        // No ++i here: the erase has moved the next entry into slot i.
        continue;
      }
      pending.Described = true;
      pending.Operation->_progress = 0.9f;
      ++i;
      continue;
    }
    if (pending.Operation->AllowSceneActivation) {
      // Taken out of the queue before Activate, whose hooks may call LoadSceneAsync: growing
      // _async would leave `pending` dangling.
      PendingAsync ready = std::move(pending);
      _async.erase(_async.begin() + static_cast<std::ptrdiff_t>(i));
      Activate(ready.Name, *ready.Description);
      ready.Operation->_progress = 1.0f;
      ready.Operation->_done = true;
      break;  // one activation per frame; the rest wait
    }
    ++i;
  }
}

// Only Level scenes are unloaded, which spares the persistent one. The new scene is filled and
// made active before RunScene, so code run there already gets its name from GetActiveSceneName().
void SceneManager::Activate(std::string_view name, const SceneDescription& description) {
  for (Scene* scene : _world.Scenes()) {
    if (scene->GetKind() == Scene::Kind::Level) _world.UnloadScene(*scene);
  }
  Scene& scene = _world.CreateScene(std::string(name), Scene::Kind::Level);
  _loader.Create(description, scene);
  _loader.ForgetDescription(name);
  _world.SetActiveScene(&scene);
  _events.Record("sceneLoaded", {{"name", std::string(name)}});
  _world.RunScene(scene);
}

std::string SceneManager::ActiveSceneName() const {
  const Scene* scene = _world.ActiveScene();
  return scene ? scene->Name() : std::string();
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
  Transform& root = object.GetTransform().Root();
  if (&root != &object.GetTransform()) {
    Debug::EngineError("DontDestroyOnLoad works on root objects only; '" + object.Path() +
                       "' has a parent");
    return;
  }
  _world.MoveToPersistent(object);
}

}  // namespace klonkeroo
