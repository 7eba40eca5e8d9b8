/*
 * Builds live objects from a description in three passes: the objects, then their parents,
 * transforms and components, then the component fields. Fields come last so that a reference can
 * point to any object or component, wherever it stands in the file. A field that names a prefab
 * leads to TemplateFor, which runs Create again for that prefab in the template scene, so both
 * must allow for being re-entered.
 */
#include "platform/scenes/SceneCreator.h"

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneDescriber.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {
namespace {

// Finds what a reference id points to. For a component field the id may be a component's own, or
// an object's, in which case the first component of the wanted type is taken, or null if it has
// none. objects.at throws on an unknown id, so ids must have been checked before.
Object* ResolveRef(const FieldInfo& field, const RefTarget& ref,
                   const std::map<std::string, GameObject*>& objects,
                   const std::map<std::string, Component*>& components) {
  if (field.Kind == FieldKind::ObjectRef) return objects.at(ref.Id);
  if (auto c = components.find(ref.Id); c != components.end()) return c->second;
  GameObject* object = objects.at(ref.Id);
  // The transform is fetched from the object itself, not looked for in the component list.
  if (field.RefType == std::type_index(typeid(Transform))) return &object->GetTransform();
  for (const auto& c : object->Components()) {
    if (c->Type() != nullptr && c->Type()->IsA(field.RefType)) return c.get();
  }
  return nullptr;
}

}  // namespace

SceneCreator::SceneCreator(World& world, SceneDescriber& prefabs)
    : _world(world), _prefabs(prefabs) {}

void SceneCreator::Create(const SceneDescription& d, Scene& scene, GameObject** rootOut) {
  std::map<std::string, GameObject*> objects;
  std::map<std::string, Component*> components;
  std::vector<GameObject*> created;
  // All objects are made before any is parented, as a parent may be listed after its child.
  for (const ObjectDesc& o : d.Objects) {
    GameObject& object = _world.CreateObject(o.Name, nullptr, &scene);
    object.SetTag(o.Tag);
    object.SetLayer(o.Layer);
    object.SetActive(o.Active);
    objects[o.Id] = &object;
    created.push_back(&object);
  }
  for (std::size_t i = 0; i < d.Objects.size(); ++i) {
    const ObjectDesc& o = d.Objects[i];
    Transform& t = created[i]->GetTransform();
    if (!o.Parent.empty()) t.SetParent(&objects.at(o.Parent)->GetTransform(), false);
    if (o.Position) t.SetLocalPosition(*o.Position);
    if (o.Euler) t.SetLocalEulerAngles(*o.Euler);
    if (o.Scale) t.SetLocalScale(*o.Scale);
    // Only the first root is kept, and only if the caller's pointer starts out null.
    if (o.Parent.empty() && rootOut != nullptr && *rootOut == nullptr) *rootOut = created[i];
    for (const ComponentDesc& c : o.Components) {
      Component* component = created[i]->AddComponent(*c.Type);
      component->SetEnabled(c.Enabled);
      if (!c.Id.empty()) components[c.Id] = component;
    }
  }
  // TemplateFor sets `_pendingTemplate` to the prefab's name before it calls Create, and that is
  // the key used here.
  if (rootOut != nullptr && *rootOut != nullptr) {
    // A template is findable before its fields are set, so it may refer to itself.
    _templates[_pendingTemplate] = Ref<GameObject>(*rootOut);
  }
  for (std::size_t i = 0; i < d.Objects.size(); ++i) {
    const ObjectDesc& o = d.Objects[i];
    std::size_t componentIndex = 0;
    for (const ComponentDesc& c : o.Components) {
      // Components are matched by position, so Components() must list them in the order the second
      // pass added them.
      Component& component = *created[i]->Components()[componentIndex++];
      for (const FieldDesc& f : c.Fields) SetField(component, f, objects, components);
    }
  }
}

void SceneCreator::SetField(Component& component, const FieldDesc& f,
                            const std::map<std::string, GameObject*>& objects,
                            const std::map<std::string, Component*>& components) {
  // The array gets its final size first, because setting an element beyond the end is refused.
  if (f.Field->IsArray) f.Field->Resize(component, f.Elements.size());
  for (std::size_t i = 0; i < f.Elements.size(); ++i) {
    FieldValue value = std::visit(
        [&](const auto& e) -> FieldValue {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, FieldValue>) {
            return e;
          } else if constexpr (std::is_same_v<E, RefTarget>) {
            return ResolveRef(*f.Field, e, objects, components);
          } else {
            std::string error;
            return static_cast<Object*>(TemplateFor(e.Name, &error));
          }
        },
        f.Elements[i]);
    if (!f.Field->Set(component, i, value)) {
      Debug::EngineError(f.Where + ": the value does not fit the field");
    }
  }
}

GameObject* SceneCreator::TemplateFor(const std::string& name, std::string* error) {
  // A template is reused while its reference still yields an object; otherwise it is built again.
  if (auto it = _templates.find(name); it != _templates.end()) {
    if (GameObject* existing = it->second.Get()) return existing;
  }
  std::shared_ptr<const SceneDescription> description;
  try {
    description = _prefabs.DescribePrefab(name, "prefab \"" + name + "\"");
  } catch (const scene_file::FileError& e) {
    // The exception skipped the describer's own clean-up of its prefab stack. Left there, the
    // names would make a later request look like a prefab containing itself.
    _prefabs.ForgetUnfinished();
    if (error) *error = e.Message;
    return nullptr;
  }
  GameObject* root = nullptr;
  // Setting the fields of one template can build another, which changes the pending name, so the
  // outer one is put back afterwards.
  const std::string outer = _pendingTemplate;
  _pendingTemplate = name;
  Create(*description, _world.TemplateScene(), &root);
  _pendingTemplate = outer;
  return root;
}

}  // namespace klonkeroo
