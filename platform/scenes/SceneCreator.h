#pragma once
// Engine-internal: the last pass of a load, a validated description to live objects in a scene,
// and the prefab templates that object fields refer to, each made once in the world's template
// scene.

#include <map>
#include <string>

#include "platform/objects/GameObject.h"
#include "platform/scenes/SceneDescription.h"

namespace klonkeroo {

class Component;
class Object;
class Scene;
class SceneDescriber;
class World;

class SceneCreator {
 public:
  SceneCreator(World& world, SceneDescriber& prefabs);

  // Creates the objects of `description` in `scene`; `rootOut`, when given, receives the first
  // root object.
  void Create(const SceneDescription& description, Scene& scene, GameObject** rootOut = nullptr);
  // The template of a prefab; nullptr with an error message when it cannot be described.
  GameObject* TemplateFor(const std::string& name, std::string* error);
  // Templates already made stay alive for the objects that refer to them; new loads make new
  // ones.
  void ForgetTemplates() { _templates.clear(); }

 private:
  void SetField(Component& component, const FieldDesc& f,
                const std::map<std::string, GameObject*>& objects,
                const std::map<std::string, Component*>& components);

  World& _world;
  SceneDescriber& _prefabs;
  std::map<std::string, Ref<GameObject>, std::less<>> _templates;
  std::string _pendingTemplate;
};

}  // namespace klonkeroo
