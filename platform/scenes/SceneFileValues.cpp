/*
 * Turns parsed JSON values into typed descriptions, checking them against the type registry as it
 * goes. ReadComponent finds the registered type and passes its fields to ReadFields, which calls
 * ReadField per key; ReadField picks the registered field and hands one JSON value per element to
 * ReadElement. Plain values come out finished, while object and prefab references come out as
 * names for a later step to resolve. No state is kept between calls: the place string grows on the
 * way down, and the first misfit throws through Fail, so callers get a whole result or none.
 */
#include "platform/scenes/SceneFileValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo::scene_file {
namespace {

// The phrases carry their article because they end messages of the form "expected ..., got ...".
// Writing 4.0 for an integer field therefore reports "expected an integer, got a number".
const char* JsonTypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// Integers pass as well, so 5 reads as 5.0.
float FiniteNumber(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, std::string("expected a number, got ") + JsonTypeName(v));
  const double d = v.get<double>();
  // The range is checked while the value is still a double: 1e39 is a finite double but lies
  // beyond the largest float (about 3.4e38), and converting it would be undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    Fail(where, "the number is not finite");
  }
  return static_cast<float>(d);
}

Color ReadColor(const json& v, const std::string& where) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
    Fail(where, "expected a colour [r, g, b] or [r, g, b, a]");
  }
  return {FiniteNumber(v[0], where + "[0]"), FiniteNumber(v[1], where + "[1]"),
          FiniteNumber(v[2], where + "[2]"),
          v.size() == 4 ? FiniteNumber(v[3], where + "[3]") : 1.0f};
}

// Reads a single element; ReadField has already taken an array apart, so field.IsArray plays no
// part here.
ElementDesc ReadElement(const FieldInfo& field, const json& v, const std::string& where) {
  switch (field.Kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) Fail(where, std::string("expected a boolean, got ") + JsonTypeName(v));
      return FieldValue(v.get<bool>());
    case FieldKind::Int: {
      if (!v.is_number_integer()) {
        Fail(where, std::string("expected an integer, got ") + JsonTypeName(v));
      }
      // The parser stores non-negative integers as unsigned and negative ones as signed, so the
      // two need separate tests. Reading 18446744073709551615 straight as a signed 64-bit number
      // would give -1, which would pass the range check.
      if (v.is_number_unsigned()
              ? v.get<std::uint64_t>() > 2147483647u
              : (v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                 v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
        Fail(where, "the integer does not fit in 32 bits");
      }
      return FieldValue(static_cast<std::int32_t>(v.get<std::int64_t>()));
    }
    case FieldKind::Float:
      return FieldValue(FiniteNumber(v, where));
    case FieldKind::String:
      if (!v.is_string()) Fail(where, std::string("expected a string, got ") + JsonTypeName(v));
      return FieldValue(v.get<std::string>());
    case FieldKind::Vector3:
      return FieldValue(ReadVector3(v, where));
    case FieldKind::Color:
      return FieldValue(ReadColor(v, where));
    case FieldKind::Enum: {
      if (!v.is_string()) {
        Fail(where, "expected a name of " + field.Enum->Name + ", got " + JsonTypeName(v));
      }
      const auto value = field.Enum->ValueOf(v.get<std::string>());
      if (!value) {
        // The message lists the accepted names, joined as "A, B, C", so that a misspelt one can be
        // corrected from the message alone.
        std::string names;
        for (const auto& [n, _] : field.Enum->Values) names += (names.empty() ? "" : ", ") + n;
        Fail(where, "\"" + v.get<std::string>() + "\" is not a " + field.Enum->Name + " (one of " +
                        names + ")");
      }
      return FieldValue(*value);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // An explicit null is a finished value that clears the reference; the cast gives it the type
      // Object*.
      if (v.is_null()) return FieldValue(static_cast<Object*>(nullptr));
      // The size test refuses an object with extra keys beside "ref". contains() must come before
      // the [] lookup, which on a const object requires the key to exist. Whether the id names
      // anything is not checked here.
      if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
        return RefTarget{v["ref"].get<std::string>()};
      }
      if (field.Kind == FieldKind::ObjectRef && v.is_object() && v.size() == 1 &&
          v.contains("prefab") && v["prefab"].is_string()) {
        const std::string name = v["prefab"].get<std::string>();
        if (!SceneLoader::IsSafeName(name))
          Fail(where, "\"" + name + "\" is not a valid prefab name");
        return PrefabTarget{name};
      }
      Fail(where, std::string("expected null, {\"ref\": \"id\"}") +
                      (field.Kind == FieldKind::ObjectRef ? " or {\"prefab\": \"name\"}" : "") +
                      ", got " + JsonTypeName(v));
    }
  }
  Fail(where, "unsupported field kind");
}

}  // namespace

// The other readers look up just the keys they know, so without this check a misspelt optional key
// such as "enabeld" would be silently ignored. `object` must be a JSON object, since key() throws
// on other kinds of value.
void CheckKeys(const json& object, const std::set<std::string>& allowed, const std::string& where) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (allowed.count(it.key()) == 0) Fail(where, "unknown key \"" + it.key() + "\"");
  }
}

Vector3 ReadVector3(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Fail(where, "expected a 3-vector [x, y, z]");
  return {FiniteNumber(v[0], where + "[0]"), FiniteNumber(v[1], where + "[1]"),
          FiniteNumber(v[2], where + "[2]")};
}

// Gives a scalar field exactly one element and an array field one per JSON item, so [] yields a
// description with no elements, which is different from leaving the field out.
FieldDesc ReadField(const ComponentType& type, const std::string& name, const json& v,
                    const std::string& where) {
  const FieldInfo* field = type.FindField(name);
  if (field == nullptr) Fail(where, type.Name + " has no field \"" + name + "\"");
  if (field->Access == FieldAccess::State) {
    Fail(where, type.Name + "." + name + " is run-time state; scene files cannot set it");
  }
  if (field->Access == FieldAccess::Property) {
    Fail(where,
         type.Name + "." + name + " is a property the game computes; scene files cannot set it");
  }
  FieldDesc desc;
  desc.Field = field;
  desc.Where = where;
  if (field->IsArray) {
    if (!v.is_array()) Fail(where, std::string("expected an array, got ") + JsonTypeName(v));
    for (std::size_t i = 0; i < v.size(); ++i) {
      desc.Elements.push_back(ReadElement(*field, v[i], where + "[" + std::to_string(i) + "]"));
    }
  } else {
    desc.Elements.push_back(ReadElement(*field, v, where));
  }
  return desc;
}

void ReadFields(ComponentDesc& component, const json& fields, const std::string& where) {
  if (!fields.is_object()) Fail(where, "\"fields\" must be an object");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // The new value is read before the old one is erased, so a refused value leaves the earlier
    // entry for that field in place. Keys arrive in alphabetical order, not file order, because
    // the JSON object is a sorted map.
    FieldDesc desc = ReadField(*component.Type, it.key(), it.value(), where + "." + it.key());
    // Replacement is by whole field, without merging: overriding [1, 2, 3] with [5] leaves one
    // element. It keeps at most one entry per field in the component.
    std::erase_if(component.Fields, [&](const FieldDesc& f) { return f.Field == desc.Field; });
    component.Fields.push_back(std::move(desc));
  }
}

ComponentDesc ReadComponent(const json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "a component must be an object");
  CheckKeys(v, {"type", "id", "enabled", "fields"}, where);
  if (!v.contains("type") || !v["type"].is_string()) Fail(where, "a component needs a \"type\"");
  const std::string typeName = v["type"].get<std::string>();
  ComponentDesc desc;
  desc.Type = TypeRegistry::Global().Find(typeName);
  // Adds the type name to the place, so that a message about a field reads "<where>
  // (<type>).<field>: ...".
  desc.Where = where + " (" + typeName + ")";
  if (desc.Type == nullptr) Fail(where, "unknown component type \"" + typeName + "\"");
  if (!desc.Type->Create) Fail(where, typeName + " is abstract and cannot be added");
  if (v.contains("id")) {
    if (!v["id"].is_string() || v["id"].get<std::string>().empty())
      Fail(where, "\"id\" must be a non-empty string");
    desc.Id = v["id"].get<std::string>();
  }
  if (v.contains("enabled")) {
    if (!v["enabled"].is_boolean()) Fail(where, "\"enabled\" must be a boolean");
    desc.Enabled = v["enabled"].get<bool>();
  }
  // Must follow the null check on Type, which ReadFields dereferences. An omitted id stays empty,
  // and an omitted "enabled" stays true.
  if (v.contains("fields")) ReadFields(desc, v["fields"], desc.Where);
  return desc;
}

// A missing key leaves its optional as it was, so values set earlier on `desc` survive a partial
// override. Other keys are ignored, which leaves checking for unknown ones to the caller.
void ReadTransform(const json& v, ObjectDesc& desc, const std::string& where) {
  if (v.contains("position")) desc.Position = ReadVector3(v["position"], where + ".position");
  if (v.contains("euler")) desc.Euler = ReadVector3(v["euler"], where + ".euler");
  if (v.contains("scale")) desc.Scale = ReadVector3(v["scale"], where + ".scale");
}

}  // namespace klonkeroo::scene_file
