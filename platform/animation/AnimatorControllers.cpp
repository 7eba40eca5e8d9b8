/*
 * Resolves controller names to shared, read-only controllers. Find looks first among those given
 * to Add, then falls back to FromFile, which caches its outcome by path, so a controller added in
 * code hides a file of the same name.
 */
#include "platform/animation/AnimatorControllers.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/animation/AnimatorControllerFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace klonkeroo {
namespace {

// Names come from scene data; one must not reach outside the animations folder.
bool SafeName(std::string_view name) {
  // Joining an absolute path with operator/ drops what stands before it, hence the test for a
  // leading '/'. Inner slashes pass, so "enemies/Rat" names a file in a subfolder.
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

}  // namespace

AnimatorControllers& AnimatorControllers::Global() {
  static AnimatorControllers controllers;
  return controllers;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Add(AnimatorController controller) {
  auto shared = std::make_shared<const AnimatorController>(std::move(controller));
  _byName.insert_or_assign(shared->Name(), shared);
  // Also moves on for a replacement, but not when FromFile loads something.
  ++_generation;
  return shared;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view name) {
  auto it = _byName.find(name);
  if (it != _byName.end()) return it->second;
  return FromFile(name);
}

std::shared_ptr<const AnimatorController> AnimatorControllers::FromFile(std::string_view name) {
  const Engine* engine = Engine::Current();
  // Returns before the cache is touched, so a lookup made without an engine can succeed later.
  if (engine == nullptr || !SafeName(name)) return nullptr;
  const std::filesystem::path file =
      engine->AssetsDirectory() / "animations" / (std::string(name) + ".json");
  const std::string key = file.string();
  auto cached = _files.find(key);
  if (cached != _files.end()) return cached->second;

  std::shared_ptr<const AnimatorController> loaded;
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) {
    std::string error;
    if (std::optional<AnimatorController> read =
            AnimatorControllerFile::Read(file, std::string(name), &error)) {
      loaded = std::make_shared<const AnimatorController>(std::move(*read));
    } else {
      Debug::EngineError(error);
    }
  }
  // Null is stored as well, so a file that appears after a failed lookup is not noticed.
  _files.emplace(key, loaded);
  return loaded;
}

}  // namespace klonkeroo
