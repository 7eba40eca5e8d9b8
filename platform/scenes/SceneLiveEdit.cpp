/*
 * Applies a JSON value typed by hand to a live component or transform, using the scene file
 * readers for the parsing and checks. For a field, the text becomes a field description, its
 * references are resolved to live objects and its prefab names to templates, and then the results
 * are written through the registered field. A transform edit takes a shorter path through
 * ReadTransform. Both turn a thrown FileError into a failed result carrying its message.
 */
#include "platform/scenes/SceneLiveEdit.h"

#include <typeindex>
#include <vector>

#include "platform/objects/World.h"
#include "platform/scenes/SceneCreator.h"
#include "platform/scenes/SceneDescriber.h"
#include "platform/scenes/SceneFileValues.h"
#include "platform/scenes/SceneValidator.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

using scene_file::Fail;
using scene_file::FileError;
using scene_file::json;
using scene_file::ParseText;
using scene_file::ReadField;

namespace {

using scene_file::HasNo;
using scene_file::NoObject;
using scene_file::NoObjectOrComponent;

// A reference of a live edit: {"ref": "Root/Child"} names an object of the open scenes by
// its hierarchy path; a component reference takes that object's component of the type.
Object* ResolveLiveRef(World& world, const FieldInfo& field, const RefTarget& ref,
                       const std::string& where) {
  GameObject* object = world.Find(ref.Id, true);
  // An object in the template scene is reported as if it did not exist: templates are the source
  // of prefab instances, not objects of an open scene.
  if (object == nullptr || object->GetScene() == &world.TemplateScene()) {
    Fail(where,
         field.Kind == FieldKind::ObjectRef ? NoObject(ref.Id) : NoObjectOrComponent(ref.Id));
  }
  if (field.Kind == FieldKind::ObjectRef) return object;
  // A Transform is taken from the object directly, ahead of the search through its components.
  if (field.RefType == std::type_index(typeid(Transform))) return &object->GetTransform();
  // The first component that matches is taken, so with several of the type their order on the
  // object decides.
  for (const auto& c : object->Components()) {
    if (c->Type() != nullptr && c->Type()->IsA(field.RefType)) return c.get();
  }
  Fail(where, HasNo(ref.Id, field));
}

}  // namespace

SceneLoadResult EditLiveField(Component& component, std::string_view fieldName,
                              std::string_view valueJson, const std::string& where, World& world,
                              SceneCreator& templates, SceneDescriber& prefabs) {
  try {
    const ComponentType* type = component.Type();
    if (type == nullptr) Fail(where, "the component's type is not registered");
    const json v = ParseText(valueJson, where);
    const FieldDesc desc =
        ReadField(*type, std::string(fieldName), v, where + "." + std::string(fieldName));
    // Everything is read and resolved before the component is touched.
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < desc.Elements.size(); ++i) {
      const std::string at =
          desc.Field->IsArray ? desc.Where + "[" + std::to_string(i) + "]" : desc.Where;
      // A finished value is copied, a reference is looked up among live objects, and a prefab name
      // becomes its template. A failure in any of these throws before the writes below begin.
      values.push_back(std::visit(
          [&](const auto& e) -> FieldValue {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, FieldValue>) {
              return e;
            } else if constexpr (std::is_same_v<E, RefTarget>) {
              return ResolveLiveRef(world, *desc.Field, e, at);
            } else {
              std::string error;
              GameObject* prefab = templates.TemplateFor(e.Name, &error);
              if (prefab == nullptr) Fail(at, error);
              return static_cast<Object*>(prefab);
            }
          },
          desc.Elements[i]));
    }
    // The array gets its new length before the writes, so that index i exists for each value: [7,
    // 8] on a field of five elements leaves two. A scalar field has one value, written at index 0.
    if (desc.Field->IsArray) desc.Field->Resize(component, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!desc.Field->Set(component, i, values[i]))
        Fail(desc.Where, "the value does not fit the field");
    }
    return {true, {}};
  } catch (const FileError& e) {
    // TemplateFor may have stopped halfway through describing a prefab. A name left on the
    // describer's stack would look like a cycle to a later load.
    prefabs.ForgetUnfinished();
    return {false, e.Message};
  }
}

SceneLoadResult EditLiveTransform(Transform& transform, std::string_view part,
                                  std::string_view valueJson, const std::string& where) {
  try {
    const json v = ParseText(valueJson, where);
    ObjectDesc desc;
    json wrapped = json::object();
    // ReadTransform ignores keys it does not know, so without this test a wrong part name would
    // report success and change nothing.
    if (part != "position" && part != "euler" && part != "scale") {
      Fail(where, "a transform has no \"" + std::string(part) + "\"");
    }
    // Wrapping the value under its key lets ReadTransform read it as part of an object in a file.
    // One optional is filled, so just one of the setters below runs.
    wrapped[std::string(part)] = v;
    scene_file::ReadTransform(wrapped, desc, where);
    if (desc.Position) transform.SetLocalPosition(*desc.Position);
    if (desc.Euler) transform.SetLocalEulerAngles(*desc.Euler);
    if (desc.Scale) transform.SetLocalScale(*desc.Scale);
    return {true, {}};
  } catch (const FileError& e) {
    return {false, e.Message};
  }
}

}  // namespace klonkeroo
