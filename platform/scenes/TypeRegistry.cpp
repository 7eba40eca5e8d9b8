/*
 * Stores what is known about component types and enums and answers lookups by name or by C++ type.
 * Registration goes through the header's templates, which hand each type to Add and then fill in
 * its fields and calls. Lookups on a type walk its Base chain from the derived end, so a derived
 * entry hides a base one of the same name. Results are pointers into the registry's own storage,
 * not copies.
 */
#include "platform/scenes/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace klonkeroo {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vector3:
      return "a 3-vector [x, y, z]";
    case FieldKind::Color:
      return "a colour [r, g, b, a]";
    case FieldKind::Enum:
      return "an enum name";
    case FieldKind::ObjectRef:
      return "an object reference {\"ref\": id}";
    case FieldKind::ComponentRef:
      return "a component reference {\"ref\": id}";
  }
  // Reached only by a value outside the enum, as each named kind returns above.
  return "a value";
}

const std::string* EnumType::NameOf(std::int32_t value) const {
  for (const auto& [name, v] : Values) {
    // If two names share a value, the one registered first is given.
    if (v == value) return &name;
  }
  return nullptr;
}

std::optional<std::int32_t> EnumType::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : Values) {
    if (n == name) return v;
  }
  return std::nullopt;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  for (const ComponentType* t = this; t != nullptr; t = t->Base) {
    for (const FieldInfo& f : t->Fields) {
      if (f.Name == name) return &f;
    }
  }
  return nullptr;
}

const char* CallArgumentName(CallArgument argument) {
  switch (argument) {
    case CallArgument::None:
      return "no argument";
    case CallArgument::Int:
      return "an integer";
    case CallArgument::Bool:
      return "a boolean";
  }
  return "an argument";
}

bool CallInfo::Call(Component& component, const CallValue& value) const {
  // The kinds must match exactly, with no conversion: an Int operation given true is refused, and
  // so is an operation without an argument given 0.
  const bool fits =
      (Argument == CallArgument::None && value.index() == 0) ||
      (Argument == CallArgument::Int && std::holds_alternative<std::int32_t>(value)) ||
      (Argument == CallArgument::Bool && std::holds_alternative<bool>(value));
  if (!fits || !RunWith) return false;
  RunWith(component, value);
  return true;
}

const CallInfo* ComponentType::FindOperation(std::string_view name) const {
  // A derived type's operation of the same name hides its base's, whatever the argument.
  for (const ComponentType* t = this; t != nullptr; t = t->Base) {
    for (const CallInfo& call : t->Calls) {
      if (call.Name == name) return &call;
    }
  }
  return nullptr;
}

const std::function<void(Component&)>* ComponentType::FindCall(std::string_view name) const {
  const CallInfo* call = FindOperation(name);
  // The search stops at the nearest operation of that name. If a derived SetLevel takes an integer
  // and its base's takes nothing, the result is nullptr, not the base's call.
  return call != nullptr && call->Argument == CallArgument::None ? &call->Run : nullptr;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const FieldInfo*> fields;
  // Nothing is hidden here, unlike in FindField: if base and derived both register Speed, the list
  // holds both, the base's first.
  if (Base != nullptr) fields = Base->AllFields();
  for (const FieldInfo& f : Fields) fields.push_back(&f);
  return fields;
}

bool ComponentType::IsA(std::type_index type) const {
  // Component itself is never registered, yet a Ref<Component> field takes any component.
  if (type == std::type_index(typeid(Component))) return true;
  // Follows the registered Base links, not C++ inheritance, so a base class left out of Register
  // does not count.
  for (const ComponentType* t = this; t != nullptr; t = t->Base) {
    if (t->TypeId == type) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Global() {
  // Built on first use, so code that registers types during static initialisation finds it ready
  // whatever the order of the source files.
  static TypeRegistry registry;
  return registry;
}

ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
  if (_byName.count(type->Name) != 0) Fail("component type " + type->Name + " registered twice");
  // The reference outlives the move below: the object stays on the heap when _types grows, which
  // the maps, builders and Base pointers rely on.
  ComponentType& added = *type;
  _byName[added.Name] = &added;
  _byType[added.TypeId] = &added;
  _types.push_back(std::move(type));
  return added;
}

void TypeRegistry::Fail(const std::string& message) {
  // A registration mistake is a programming error found at start-up, before any frame runs.
  std::fprintf(stderr, "klonkeroo: type registry: %s\n", message.c_str());
  // Callers count on this not returning: Register goes on to use what it has just checked.
  std::abort();
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  // The map is keyed by std::string and has no lookup by view, hence the temporary copy.
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const EnumType* TypeRegistry::FindEnum(std::string_view name) const {
  for (const auto& e : _enums) {
    if (e->Name == name) return e.get();
  }
  return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::Types() const {
  std::vector<const ComponentType*> types;
  // In order of registration, which puts a base ahead of its derived types because Register
  // demands the base first.
  for (const auto& t : _types) types.push_back(t.get());
  return types;
}

}  // namespace klonkeroo
