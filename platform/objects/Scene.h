#pragma once
// An open scene: a name and the objects whose root belongs to it. The World owns the objects.

#include <string>

namespace klonkeroo {

class Scene {
 public:
  enum class Kind {
    Level,       // loaded from a scene file
    Persistent,  // objects kept alive across loads
    Templates,   // prefab templates: never active, never updated
  };

  Scene(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}
  const std::string& Name() const { return _name; }
  Kind GetKind() const { return _kind; }
  // Objects of a scene become active only once it runs (after loading, before unloading).
  bool Running() const { return _running; }

 private:
  friend class World;
  friend class SceneManager;
  std::string _name;
  Kind _kind;
  bool _running = false;
};

}  // namespace klonkeroo
