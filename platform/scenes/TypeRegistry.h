#pragma once
// The one registry of component types, their fields, their enums and the operations that can
// be scheduled by name. The scene loader, validation, cloning and the headless report all
// read it, so a field registered once is loadable, copied and reported everywhere.
//
//   TypeRegistry::Global().Register<Enemy>("Enemy")
//       .Field("Speed", &Enemy::Speed)               // scene data may set it
//       .State("_isDead", &Enemy::_isDead)           // run-time state: reported only
//       .Property("Level", &Enemy::Level, &Enemy::SetLevel)
//       .Call("KillEnemy", &Enemy::KillEnemy)        // for Invoke("KillEnemy", t)
//       .Call("SetLevel", &Enemy::SetLevel)          // void (std::int32_t): for scene bindings
//       .Call("SetAngry", &Enemy::SetAngry);         // void (bool): for scene bindings
//
// An operation takes no argument, one std::int32_t or one bool; .Call picks the kind from
// the member function's type. Invoke schedules only operations without an argument, as it
// has no value to pass; buttons bound in scene data call all three kinds.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/scenes/FieldTraits.h"
#include "platform/scenes/FieldValue.h"

namespace klonkeroo {

class EnumType {
 public:
  std::string Name;
  std::vector<std::pair<std::string, std::int32_t>> Values;

  // The name of a value, or nullptr for a value without one.
  const std::string* NameOf(std::int32_t value) const;
  std::optional<std::int32_t> ValueOf(std::string_view name) const;
};

enum class FieldAccess {
  SceneData,  // set by scene and prefab files, copied by Instantiate, reported
  State,      // run-time state: copied by Instantiate and reported, refused in scene files
  Property,   // getter (and maybe setter): reported only
};

class ComponentType;

enum class CallArgument { None, Int, Bool };

const char* CallArgumentName(CallArgument argument);

// The argument a call is made with; monostate for an operation without one.
using CallValue = std::variant<std::monostate, std::int32_t, bool>;

struct CallInfo {
  std::string Name;
  CallArgument Argument = CallArgument::None;
  // Set for Argument == None only, so Invoke and the delayed calls can hold it as is.
  std::function<void(Component&)> Run;
  std::function<void(Component&, const CallValue&)> RunWith;

  // False (and nothing called) when the value is not of the operation's argument kind.
  bool Call(Component& component, const CallValue& value) const;
};

struct FieldInfo {
  std::string Name;
  FieldKind Kind = FieldKind::Int;
  bool IsArray = false;
  FieldAccess Access = FieldAccess::SceneData;
  const EnumType* Enum = nullptr;                       // Kind == Enum
  std::type_index RefType = typeid(void);               // Kind == ComponentRef: the referenced type
  std::string RefTypeName;                              // for messages
  std::function<std::size_t(const Component&)> Count;   // 1 for a scalar
  std::function<void(Component&, std::size_t)> Resize;  // arrays only
  std::function<FieldValue(const Component&, std::size_t)> Get;
  // False when the value cannot go in (a reference to the wrong type, say); null for a
  // read-only property.
  std::function<bool(Component&, std::size_t, const FieldValue&)> Set;
  // Reference fields: every object or template named must carry a component of this type
  // (void: any will do). Checked when a file is loaded.
  std::type_index Carries = typeid(void);
};

class SceneData;

class ComponentType {
 public:
  std::string Name;
  std::type_index TypeId = typeid(void);
  const ComponentType* Base = nullptr;
  std::function<std::unique_ptr<Component>()> Create;  // null for abstract types
  std::vector<FieldInfo> Fields;                       // this type's own, in declaration order
  std::vector<CallInfo> Calls;
  // Checks across fields, run on a component's scene data when a file is loaded: an empty text
  // accepts it, any other is the reason it is refused.
  std::function<std::string(const SceneData&)> Check;

  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view name) const;
  // An operation of any argument kind.
  const CallInfo* FindOperation(std::string_view name) const;
  // An operation without an argument; nullptr for a missing one or one that takes a value.
  const std::function<void(Component&)>* FindCall(std::string_view name) const;
  // Fields of the bases first, then this type's.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(std::type_index type) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Registers a component type once; registering a name twice is a programmer error.
  // `Base` (optional) must be registered first; its fields and calls are inherited.
  template <class T, class Base = void>
  TypeBuilder<T> Register(std::string name);

  template <class E>
  void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values);

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  template <class E>
  const EnumType* FindEnum() const {
    auto it = _enumsByType.find(std::type_index(typeid(E)));
    return it == _enumsByType.end() ? nullptr : it->second;
  }
  const EnumType* FindEnum(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<const ComponentType*> Types() const;

 private:
  template <class T>
  friend class TypeBuilder;
  ComponentType& Add(std::unique_ptr<ComponentType> type);
  [[noreturn]] static void Fail(const std::string& message);

  std::vector<std::unique_ptr<ComponentType>> _types;
  std::unordered_map<std::string, ComponentType*> _byName;
  std::unordered_map<std::type_index, ComponentType*> _byType;
  std::vector<std::unique_ptr<EnumType>> _enums;
  std::unordered_map<std::type_index, EnumType*> _enumsByType;
};

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, ComponentType& type) : _registry(registry), _type(type) {}

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    return Member(std::move(name), member, FieldAccess::SceneData);
  }
  template <class M>
  TypeBuilder& State(std::string name, M T::*member) {
    return Member(std::move(name), member, FieldAccess::State);
  }
  // A value behind a getter (and an optional setter), such as a property.
  template <class Getter>
  TypeBuilder& Property(std::string name, Getter getter) {
    return PropertyImpl(std::move(name), getter, nullptr);
  }
  template <class Getter, class Setter>
  TypeBuilder& Property(std::string name, Getter getter, Setter setter) {
    return PropertyImpl(std::move(name), getter, setter);
  }
  // The objects or templates the last field names must carry a `C`.
  template <class C>
  TypeBuilder& Carrying() {
    if (_type.Fields.empty()) TypeRegistry::Fail(_type.Name + ": Carrying needs a field before it");
    _type.Fields.back().Carries = std::type_index(typeid(C));
    return *this;
  }
  // A check of the component's scene data across its fields (see ComponentType::Check).
  TypeBuilder& Check(std::function<std::string(const SceneData&)> check) {
    _type.Check = std::move(check);
    return *this;
  }
  TypeBuilder& Call(std::string name, void (T::*method)()) {
    CallInfo& call = AddCall(std::move(name), CallArgument::None);
    call.Run = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    call.RunWith = [method](Component& c, const CallValue&) { (static_cast<T&>(c).*method)(); };
    return *this;
  }
  TypeBuilder& Call(std::string name, void (T::*method)(std::int32_t)) {
    AddCall(std::move(name), CallArgument::Int).RunWith = [method](Component& c,
                                                                   const CallValue& v) {
      (static_cast<T&>(c).*method)(std::get<std::int32_t>(v));
    };
    return *this;
  }
  TypeBuilder& Call(std::string name, void (T::*method)(bool)) {
    AddCall(std::move(name), CallArgument::Bool).RunWith = [method](Component& c,
                                                                    const CallValue& v) {
      (static_cast<T&>(c).*method)(std::get<bool>(v));
    };
    return *this;
  }

 private:
  CallInfo& AddCall(std::string name, CallArgument argument) {
    CallInfo& call = _type.Calls.emplace_back();
    call.Name = std::move(name);
    call.Argument = argument;
    return call;
  }
  template <class M>
  TypeBuilder& Member(std::string name, M T::*member, FieldAccess access);
  template <class Getter, class Setter>
  TypeBuilder& PropertyImpl(std::string name, Getter getter, Setter setter);
  template <class M>
  FieldInfo Describe(std::string name, FieldAccess access);

  TypeRegistry& _registry;
  ComponentType& _type;
};

// ---- template bodies ------------------------------------------------------------------

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  auto type = std::make_unique<ComponentType>();
  type->Name = std::move(name);
  type->TypeId = std::type_index(typeid(T));
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
    type->Base = Find(std::type_index(typeid(Base)));
    if (type->Base == nullptr) Fail("register the base of " + type->Name + " first");
  }
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    type->Create = [] { return std::unique_ptr<Component>(new T()); };
  }
  ComponentType& added = Add(std::move(type));
  return TypeBuilder<T>(*this, added);
}

template <class E>
void TypeRegistry::RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
  static_assert(std::is_enum_v<E> && sizeof(E) == 4, "enums of the game are 32-bit");
  auto type = std::make_unique<EnumType>();
  type->Name = std::move(name);
  for (auto& [valueName, value] : values) {
    type->Values.emplace_back(std::move(valueName), static_cast<std::int32_t>(value));
  }
  _enumsByType[std::type_index(typeid(E))] = type.get();
  _enums.push_back(std::move(type));
}

template <class T>
template <class M>
FieldInfo TypeBuilder<T>::Describe(std::string name, FieldAccess access) {
  using Traits = FieldTraits<M>;
  FieldInfo info;
  info.Name = std::move(name);
  info.Kind = Traits::Kind;
  info.IsArray = Traits::IsArray;
  info.Access = access;
  if constexpr (Traits::Kind == FieldKind::Enum) {
    info.Enum = _registry.template FindEnum<typename Traits::Element>();
    if (info.Enum == nullptr) {
      TypeRegistry::Fail("register the enum of " + _type.Name + "." + info.Name + " first");
    }
  }
  if constexpr (Traits::Kind == FieldKind::ComponentRef) {
    info.RefType = std::type_index(typeid(typename ScalarTraits<typename Traits::Element>::Target));
    const ComponentType* target = _registry.Find(info.RefType);
    info.RefTypeName = target ? target->Name : std::string("component");
  }
  return info;
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Member(std::string name, M T::*member, FieldAccess access) {
  using Traits = FieldTraits<M>;
  FieldInfo info = Describe<M>(std::move(name), access);
  info.Count = [member](const Component& c) {
    return Traits::Count(static_cast<const T&>(c).*member);
  };
  if constexpr (Traits::IsArray) {
    info.Resize = [member](Component& c, std::size_t n) { (static_cast<T&>(c).*member).resize(n); };
  }
  info.Get = [member](const Component& c, std::size_t i) {
    return Traits::Get(static_cast<const T&>(c).*member, i);
  };
  info.Set = [member](Component& c, std::size_t i, const FieldValue& v) {
    return Traits::Set(static_cast<T&>(c).*member, i, v);
  };
  _type.Fields.push_back(std::move(info));
  return *this;
}

template <class T>
template <class Getter, class Setter>
TypeBuilder<T>& TypeBuilder<T>::PropertyImpl(std::string name, Getter getter, Setter setter) {
  using Value = std::decay_t<std::invoke_result_t<Getter, const T&>>;
  using Traits = FieldTraits<Value>;
  static_assert(!Traits::IsArray, "array properties are not supported; register the field");
  FieldInfo info = Describe<Value>(std::move(name), FieldAccess::Property);
  info.Count = [](const Component&) { return std::size_t{1}; };
  info.Get = [getter](const Component& c, std::size_t i) {
    return Traits::Get(std::invoke(getter, static_cast<const T&>(c)), i);
  };
  if constexpr (!std::is_null_pointer_v<Setter>) {
    info.Set = [getter, setter](Component& c, std::size_t i, const FieldValue& v) {
      Value value = std::invoke(getter, static_cast<const T&>(c));
      if (!Traits::Set(value, i, v)) return false;
      std::invoke(setter, static_cast<T&>(c), value);
      return true;
    };
  }
  _type.Fields.push_back(std::move(info));
  return *this;
}

}  // namespace klonkeroo
