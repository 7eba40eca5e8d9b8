#pragma once
// Level hot reload for developers: watches the files the open level is made of (its scene file
// and every prefab it uses) and, when one changes, reads the scene again. A file that the loader
// refuses leaves the running level as it is and keeps the loader's message to show; a good one
// replaces the level in place, with the ride carried on from where it was.

#include <filesystem>
#include <map>
#include <string>

namespace klonkeroo {

class Engine;

class HotReload {
 public:
  enum class Outcome { Unchanged, Reloaded, Refused };

  // Starts watching the level open now, if any.
  explicit HotReload(Engine& engine);

  // Call outside a frame (the level may be replaced). A change is taken up once the files have
  // stood still for one call, so a file caught half-written by a tool is not read.
  Outcome Poll();

  // The loader's message for the last change refused; empty after a good reload.
  const std::string& Error() const { return _error; }
  const std::string& WatchedScene() const { return _scene; }
  int Reloads() const { return _reloads; }

 private:
  using Stamps = std::map<std::filesystem::path, std::string>;
  Stamps Read() const;
  void Watch(const std::string& scene);
  Outcome Reload();

  Engine& _engine;
  std::string _scene;
  Stamps _stamps;   // as last taken up
  Stamps _pending;  // a change seen, waiting to stand still
  bool _changing = false;
  std::string _error;
  int _reloads = 0;
};

}  // namespace klonkeroo
