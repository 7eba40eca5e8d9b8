/*
 * Checks a described scene or prefab as a whole and throws at the first thing wrong. It first
 * indexes the ids of objects and components, then checks parents, then loops among them, and last
 * the references and each type's own check. The order matters: parents and references may point
 * forward in the file, so the maps must be complete first, and the walk up the parents relies on
 * each parent being known. The maps hold pointers into the description, which therefore has to
 * stay unchanged during the call.
 */
#include "platform/scenes/SceneValidator.h"

#include <map>
#include <memory>
#include <typeindex>

#include "platform/scenes/SceneData.h"
#include "platform/scenes/SceneDescriber.h"
#include "platform/scenes/SceneFileText.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

namespace scene_file {

std::string NoObject(const std::string& id) {
  return "no object with id \"" + id + "\"";
}
std::string NoObjectOrComponent(const std::string& id) {
  return "no object or component with id \"" + id + "\"";
}
std::string HasNo(const std::string& id, const FieldInfo& field) {
  return "object \"" + id + "\" has no " + field.RefTypeName + " component";
}

}  // namespace scene_file

namespace {

using scene_file::Fail;
using scene_file::HasNo;
using scene_file::NoObject;
using scene_file::NoObjectOrComponent;

std::string NotA(const std::string& id, const ComponentType& type, const FieldInfo& field) {
  return "\"" + id + "\" is a " + type.Name + ", not a " + field.RefTypeName;
}

// The object a reference lands on: the object of that id, or the one holding that component.
const ObjectDesc* OwnerOf(const std::string& id,
                          const std::map<std::string, const ObjectDesc*>& objects,
                          const std::map<std::string, const ObjectDesc*>& owners) {
  // Ids are unique across objects and components by the time this runs, so at most one of the two
  // maps has a match.
  if (auto o = objects.find(id); o != objects.end()) return o->second;
  if (auto o = owners.find(id); o != owners.end()) return o->second;
  return nullptr;
}

// A field that names only objects carrying a certain component (Carrying) refuses others.
bool NamesCarriers(const FieldInfo& field) {
  // void is the default of Carries and stands for no demand.
  return field.Carries != std::type_index(typeid(void));
}

void CheckCarried(const FieldInfo& field, const ObjectDesc* object, const std::string& where) {
  if (!NamesCarriers(field) || object == nullptr) return;
  for (const ComponentDesc& c : object->Components) {
    if (c.Type->IsA(field.Carries)) return;
  }
  // The demanded type may not be registered itself, in which case the message falls back to a
  // general word.
  const ComponentType* carried = TypeRegistry::Global().Find(field.Carries);
  Fail(where, "\"" + object->Name + "\" carries no " +
                  (carried != nullptr ? carried->Name : std::string("component")) + " (" +
                  field.Name + " names only objects that do)");
}

void CheckRef(const FieldInfo& field, const RefTarget& ref,
              const std::map<std::string, const ObjectDesc*>& objects,
              const std::map<std::string, const ComponentDesc*>& components,
              const std::string& where) {
  // An object field takes an object's id only; the id of a component on that object is refused.
  if (field.Kind == FieldKind::ObjectRef) {
    if (objects.count(ref.Id) == 0) Fail(where, NoObject(ref.Id));
    return;
  }
  if (auto c = components.find(ref.Id); c != components.end()) {
    // Naming a component directly tests that one alone. A sibling of the right type on the same
    // object does not help.
    if (!c->second->Type->IsA(field.RefType)) Fail(where, NotA(ref.Id, *c->second->Type, field));
    return;
  }
  auto o = objects.find(ref.Id);
  // Fail throws, so `o` can be dereferenced below.
  if (o == objects.end()) Fail(where, NoObjectOrComponent(ref.Id));
  // An object's id is enough for a Transform reference, with no Transform sought among its listed
  // components.
  if (field.RefType == std::type_index(typeid(Transform))) return;
  for (const ComponentDesc& c : o->second->Components) {
    if (c.Type->IsA(field.RefType)) return;
  }
  Fail(where, HasNo(ref.Id, field));
}

}  // namespace

void ValidateDescription(const SceneDescription& d, SceneDescriber& prefabs) {
  std::map<std::string, const ObjectDesc*> objects;
  std::map<std::string, const ComponentDesc*> components;
  // Which object holds each named component: a crowd's references are looked up by the
  // thousand, and a walk over the whole scene for each one made loading grow with its square.
  std::map<std::string, const ObjectDesc*> owners;
  for (const ObjectDesc& o : d.Objects) {
    // Objects and components share one id space. This test catches a clash with a component of an
    // earlier object, and the one below catches a component clashing with an object already seen,
    // its own included.
    if (!objects.emplace(o.Id, &o).second || components.count(o.Id)) {
      Fail(o.Where, "duplicate id \"" + o.Id + "\"");
    }
    for (const ComponentDesc& c : o.Components) {
      // Components without an id may repeat freely, as no reference can name them.
      if (c.Id.empty()) continue;
      if (objects.count(c.Id) || !components.emplace(c.Id, &c).second) {
        Fail(c.Where, "duplicate id \"" + c.Id + "\"");
      }
      owners.emplace(c.Id, &o);
    }
  }
  for (const ObjectDesc& o : d.Objects) {
    if (!o.Parent.empty() && objects.count(o.Parent) == 0) {
      Fail(o.Where, "parent \"" + o.Parent + "\" is not an object of this file");
    }
  }
  for (const ObjectDesc& o : d.Objects) {
    // Walk up; more steps than objects means the chain loops.
    const ObjectDesc* at = &o;
    for (std::size_t steps = 0; !at->Parent.empty(); ++steps) {
      // With two objects that are each other's parent, steps 0, 1 and 2 pass and step 3 exceeds
      // the count of 2. The object reported is where the walk began, which may hang below the loop
      // without being part of it.
      if (steps > d.Objects.size()) Fail(o.Where, "its parents form a cycle");
      at = objects.at(at->Parent);
    }
  }
  for (const ObjectDesc& o : d.Objects) {
    for (const ComponentDesc& c : o.Components) {
      for (const FieldDesc& f : c.Fields) {
        for (std::size_t i = 0; i < f.Elements.size(); ++i) {
          // A one-element array still gets its index, as in "Targets[0]", while a plain field
          // keeps its bare place.
          const std::string at = f.Elements.size() > 1 || f.Field->IsArray
                                     ? f.Where + "[" + std::to_string(i) + "]"
                                     : f.Where;
          if (const auto* ref = std::get_if<RefTarget>(&f.Elements[i])) {
            CheckRef(*f.Field, *ref, objects, components, at);
            if (NamesCarriers(*f.Field))
              CheckCarried(*f.Field, OwnerOf(ref->Id, objects, owners), at);
          } else if (const auto* prefab = std::get_if<PrefabTarget>(&f.Elements[i])) {
            // A prefab still being described is passed over, its carried component included, so
            // that prefabs naming each other do not describe one another without end.
            if (!prefabs.IsDescribing(prefab->Name)) {
              std::shared_ptr<const SceneDescription> described =
                  prefabs.DescribePrefab(prefab->Name, at);
              for (const ObjectDesc& root : described->Objects) {
                // The demand falls on the prefab's root objects; a component on a child does not
                // satisfy it.
                if (root.Parent.empty())
                  CheckCarried(*f.Field, &root, at + " (prefab \"" + prefab->Name + "\")");
              }
            }
          }
        }
      }
      // Runs after this component's own references have passed, though those of later components
      // are still unchecked.
      if (c.Type->Check) {
        if (const std::string refused = c.Type->Check(SceneData(*c.Type, c)); !refused.empty())
          Fail(c.Where, refused);
      }
    }
  }
}

}  // namespace klonkeroo
