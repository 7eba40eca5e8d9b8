// Scene and prefab files to live objects, in three passes: describe (JSON to a description, with
// prefabs expanded and overrides applied), validate (every reference and field against the type
// registry), create (the description to objects in a scene). A file refused in the first two
// passes creates nothing.
//
// Sections, in order (search for the "// ----" lines):
//   Reading values     ValidUtf8, Nesting, CheckKeys, ReadElement, ReadField, ReadComponent
//   Describing         Impl: ParseFile, DescribeFile, ReadTransform, ReadLooks, ReadObject,
//                      ExpandPrefab, ApplyOverrides, DescribePrefab
//   Validation         Impl: Validate, CheckCarried, CheckRef, ResolveLiveRef, and the live edits
//                      of the developer tools (EditField, EditTransform), which validate first
//   Creation           Impl: Create, SetField, ResolveRef, TemplateFor
//   The loader         SceneLoader's own members, which hand over to Impl, and the project
//                      settings (LoadProjectSettings)

#include "platform/scenes/SceneLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneData.h"
#include "platform/scenes/SceneDescription.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {
namespace {

using json = nlohmann::json;

// ---- Reading values ---------------------------------------------------------------------

// Thrown and caught inside the loader only: the first problem found ends the description.
struct FileError {
  std::string Message;
};

// What a scene file may ask of the loader. The shipped levels stay far below each (a few hundred
// KB, nesting 25 deep, prefabs 3 deep, a few thousand objects); a file beyond one is refused
// before the work it would cost (a deep file overflowed the stack, a wide one took gigabytes).
constexpr std::uintmax_t kMaxFileBytes = 8u * 1024 * 1024;
constexpr int kMaxNesting = 200;
constexpr std::size_t kMaxPrefabDepth = 16;
constexpr std::size_t kMaxObjects = 50000;

// `text` with every byte that is not part of well-formed UTF-8 written as \xNN: messages quote
// file content, and they go on to a JSON report and a terminal, which both want UTF-8.
std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80)
      length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (byte(i + k) & 0xC0) == 0x80;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    if (whole && length == 3) {
      const unsigned char second = byte(i + 1);
      whole = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
    }
    if (whole && length == 4) {
      const unsigned char second = byte(i + 1);
      whole = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    if (!whole) {
      static const char* digits = "0123456789ABCDEF";
      out += "\\x";
      out += digits[lead >> 4];
      out += digits[lead & 0xF];
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw FileError{ValidUtf8(where + ": " + what)};
}

// The deepest nesting of arrays and objects in JSON `text`, stopping once past `limit`; cheap
// enough to run before the parser, whose result for a very deep file is the problem.
int Nesting(const std::string& text, int limit, std::size_t& deepestAt) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) {
        deepest = depth;
        deepestAt = i;
        if (deepest > limit) return deepest;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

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

void CheckKeys(const json& object, const std::set<std::string>& allowed, const std::string& where) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (allowed.count(it.key()) == 0) Fail(where, "unknown key \"" + it.key() + "\"");
  }
}

float FiniteNumber(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, std::string("expected a number, got ") + JsonTypeName(v));
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    Fail(where, "the number is not finite");
  }
  return static_cast<float>(d);
}

Vector3 ReadVector3(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Fail(where, "expected a 3-vector [x, y, z]");
  return {FiniteNumber(v[0], where + "[0]"), FiniteNumber(v[1], where + "[1]"),
          FiniteNumber(v[2], where + "[2]")};
}

Color ReadColor(const json& v, const std::string& where) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
    Fail(where, "expected a colour [r, g, b] or [r, g, b, a]");
  }
  return {FiniteNumber(v[0], where + "[0]"), FiniteNumber(v[1], where + "[1]"),
          FiniteNumber(v[2], where + "[2]"),
          v.size() == 4 ? FiniteNumber(v[3], where + "[3]") : 1.0f};
}

ElementDesc ReadElement(const FieldInfo& field, const json& v, const std::string& where) {
  switch (field.Kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) Fail(where, std::string("expected a boolean, got ") + JsonTypeName(v));
      return FieldValue(v.get<bool>());
    case FieldKind::Int: {
      if (!v.is_number_integer()) {
        Fail(where, std::string("expected an integer, got ") + JsonTypeName(v));
      }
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
        std::string names;
        for (const auto& [n, _] : field.Enum->Values) names += (names.empty() ? "" : ", ") + n;
        Fail(where, "\"" + v.get<std::string>() + "\" is not a " + field.Enum->Name + " (one of " +
                        names + ")");
      }
      return FieldValue(*value);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      if (v.is_null()) return FieldValue(static_cast<Object*>(nullptr));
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

// Sets or replaces field values on a component description (overrides replace).
void ReadFields(ComponentDesc& component, const json& fields, const std::string& where) {
  if (!fields.is_object()) Fail(where, "\"fields\" must be an object");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    FieldDesc desc = ReadField(*component.Type, it.key(), it.value(), where + "." + it.key());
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
  if (v.contains("fields")) ReadFields(desc, v["fields"], desc.Where);
  return desc;
}

void PrefixIds(ObjectDesc& object, const std::string& prefix) {
  object.Id = prefix + object.Id;
  if (!object.Parent.empty()) object.Parent = prefix + object.Parent;
  for (ComponentDesc& c : object.Components) {
    if (!c.Id.empty()) c.Id = prefix + c.Id;
    for (FieldDesc& f : c.Fields) {
      for (ElementDesc& e : f.Elements) {
        if (auto* ref = std::get_if<RefTarget>(&e)) ref->Id = prefix + ref->Id;
      }
    }
  }
}

}  // namespace

// ---- Describing -------------------------------------------------------------------------

struct SceneLoader::Impl {
  World& TheWorld;
  std::filesystem::path Assets;
  std::map<std::string, std::shared_ptr<const SceneDescription>, std::less<>> Scenes;
  std::map<std::string, std::shared_ptr<const SceneDescription>, std::less<>> Prefabs;
  std::map<std::string, Ref<GameObject>, std::less<>> Templates;
  std::vector<std::string> PrefabStack;  // prefabs being described, to catch cycles
  int AutoId = 0;
  // Prefabs the file being described uses, directly or through other prefabs; per prefab and
  // per scene once described, so a file watcher knows what a scene is made of.
  std::set<std::string> Touched;
  std::map<std::string, std::set<std::string>, std::less<>> PrefabDeps;
  std::map<std::string, std::set<std::string>, std::less<>> SceneDeps;

  Impl(World& world, std::filesystem::path assets) : TheWorld(world), Assets(std::move(assets)) {}

  json ParseFile(const std::filesystem::path& path, const std::string& label) {
    std::error_code noSize;
    const std::uintmax_t bytes = std::filesystem::file_size(path, noSize);
    if (!noSize && bytes > kMaxFileBytes) {
      Fail(label, "is " + std::to_string(bytes) + " bytes long, more than the " +
                      std::to_string(kMaxFileBytes) + " a scene or prefab file may have");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(label, "cannot be read (missing file?)");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::size_t deepestAt = 0;
    if (Nesting(text, kMaxNesting, deepestAt) > kMaxNesting) {
      Fail(label, Place(text, deepestAt) + ": arrays and objects nested more than " +
                      std::to_string(kMaxNesting) + " deep");
    }
    try {
      return json::parse(text);
    } catch (const json::parse_error& e) {
      std::string what = e.what();
      if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
      Fail(label, Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" + what + ")");
    } catch (const json::out_of_range& e) {
      // The parser refuses a number too large for a double (1e999) with its text but no place.
      const std::string what = e.what();
      const std::size_t open = what.find('\''), close = what.rfind('\'');
      const std::string number = open < close ? what.substr(open + 1, close - open - 1) : "";
      const std::size_t at = number.empty() ? std::string::npos : FindOutsideStrings(text, number);
      Fail(label, (at != std::string::npos ? Place(text, at) + ": " : std::string()) +
                      "the number " + number + " is not finite");
    }
  }

  // "line L, column C" of a byte offset, for a person to find it.
  static std::string Place(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  // Offset of the first `token` that is not inside a JSON string, or npos.
  static std::size_t FindOutsideStrings(const std::string& text, const std::string& token) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (inString) {
        if (text[i] == '\\') {
          ++i;
        } else if (text[i] == '"') {
          inString = false;
        }
      } else if (text[i] == '"') {
        inString = true;
      } else if (text.compare(i, token.size(), token) == 0) {
        return i;
      }
    }
    return std::string::npos;
  }

  std::shared_ptr<const SceneDescription> DescribeFile(const std::filesystem::path& path,
                                                       const std::string& label, bool isPrefab) {
    const json root = ParseFile(path, label);
    if (!root.is_object()) Fail(label, "the file must hold a JSON object");
    CheckKeys(root, {"objects", "comment"}, label);
    if (!root.contains("objects") || !root["objects"].is_array()) {
      Fail(label, "needs an \"objects\" array");
    }
    auto description = std::make_shared<SceneDescription>();
    description->File = label;
    const json& objects = root["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      ReadObject(objects[i], "", label + ": objects[" + std::to_string(i) + "]", *description);
    }
    Validate(*description, label);
    if (isPrefab) {
      int roots = 0;
      for (const ObjectDesc& o : description->Objects) roots += o.Parent.empty() ? 1 : 0;
      if (roots != 1)
        Fail(label, "a prefab must have exactly one root object, it has " + std::to_string(roots));
    }
    return description;
  }

  void ReadTransform(const json& v, ObjectDesc& desc, const std::string& where) {
    if (v.contains("position")) desc.Position = ReadVector3(v["position"], where + ".position");
    if (v.contains("euler")) desc.Euler = ReadVector3(v["euler"], where + ".euler");
    if (v.contains("scale")) desc.Scale = ReadVector3(v["scale"], where + ".scale");
  }

  void ReadLooks(const json& v, ObjectDesc& desc, const std::string& where) {
    if (v.contains("name")) {
      if (!v["name"].is_string()) Fail(where, "\"name\" must be a string");
      desc.Name = v["name"].get<std::string>();
    }
    if (v.contains("tag")) {
      if (!v["tag"].is_string()) Fail(where, "\"tag\" must be a string");
      desc.Tag = v["tag"].get<std::string>();
      if (!TheWorld.ProjectTags().IsKnownTag(desc.Tag)) {
        Fail(where, "unknown tag \"" + desc.Tag + "\" (add it to project.json)");
      }
    }
    if (v.contains("layer")) {
      if (!v["layer"].is_string()) Fail(where, "\"layer\" must be a layer name");
      desc.Layer = TheWorld.ProjectTags().NameToLayer(v["layer"].get<std::string>());
      if (desc.Layer < 0) {
        Fail(where,
             "unknown layer \"" + v["layer"].get<std::string>() + "\" (add it to project.json)");
      }
    }
    if (v.contains("active")) {
      if (!v["active"].is_boolean()) Fail(where, "\"active\" must be a boolean");
      desc.Active = v["active"].get<bool>();
    }
  }

  // Appends the object (and its children, or its expanded prefab) to `out`.
  void ReadObject(const json& v, const std::string& parentId, const std::string& where,
                  SceneDescription& out) {
    if (!v.is_object()) Fail(where, "an object must be a JSON object");
    CheckKeys(v,
              {"id", "name", "tag", "layer", "active", "parent", "position", "euler", "scale",
               "components", "children", "prefab", "overrides", "comment"},
              where);
    std::string id;
    if (v.contains("id")) {
      if (!v["id"].is_string() || v["id"].get<std::string>().empty()) {
        Fail(where, "\"id\" must be a non-empty string");
      }
      id = v["id"].get<std::string>();
      if (id.find('/') != std::string::npos || id[0] == '#') {
        Fail(where, "\"id\" may not contain '/' or start with '#'");
      }
    } else {
      id = "#" + std::to_string(++AutoId);
    }
    const std::string label = where + (v.contains("id") ? " ('" + id + "')" : "");
    std::string parent = parentId;
    if (v.contains("parent")) {
      if (!parentId.empty()) Fail(label, "a nested child cannot also name a \"parent\"");
      if (!v["parent"].is_string()) Fail(label, "\"parent\" must be an object id");
      parent = v["parent"].get<std::string>();
    }

    std::size_t rootIndex = out.Objects.size();
    if (rootIndex >= kMaxObjects)
      Fail(label, "more than " + std::to_string(kMaxObjects) + " objects");
    if (v.contains("prefab")) {
      if (!v["prefab"].is_string()) Fail(label, "\"prefab\" must be a prefab name");
      ExpandPrefab(v["prefab"].get<std::string>(), id, label, out);
    } else {
      if (v.contains("overrides")) Fail(label, "\"overrides\" apply to prefab instances only");
      ObjectDesc desc;
      desc.Id = id;
      desc.Name = id[0] == '#' ? "GameObject" : id;
      out.Objects.push_back(std::move(desc));
    }
    ObjectDesc& root = out.Objects[rootIndex];
    root.Parent = parent;
    root.Where = label;
    ReadLooks(v, root, label);
    ReadTransform(v, root, label);
    if (v.contains("components")) {
      if (!v["components"].is_array()) Fail(label, "\"components\" must be an array");
      for (std::size_t i = 0; i < v["components"].size(); ++i) {
        out.Objects[rootIndex].Components.push_back(
            ReadComponent(v["components"][i], label + ".components[" + std::to_string(i) + "]"));
      }
    }
    if (v.contains("overrides")) ApplyOverrides(v["overrides"], id, label, out, rootIndex);
    if (v.contains("children")) {
      if (!v["children"].is_array()) Fail(label, "\"children\" must be an array");
      for (std::size_t i = 0; i < v["children"].size(); ++i) {
        ReadObject(v["children"][i], id, label + ".children[" + std::to_string(i) + "]", out);
      }
    }
  }

  void ExpandPrefab(const std::string& name, const std::string& instanceId,
                    const std::string& where, SceneDescription& out) {
    std::shared_ptr<const SceneDescription> prefab = DescribePrefab(name, where);
    if (out.Objects.size() + prefab->Objects.size() > kMaxObjects) {
      Fail(where, "more than " + std::to_string(kMaxObjects) + " objects, with " +
                      std::to_string(prefab->Objects.size()) + " in each \"" + name + "\"");
    }
    const std::string prefix = instanceId + "/";
    const std::string innerRoot = prefix + RootId(*prefab);
    // The prefab's root becomes the instance itself: its id, and every reference to it.
    auto retarget = [&](std::string& id) {
      if (id == innerRoot) id = instanceId;
    };
    auto copyOf = [&](const ObjectDesc& inner) {
      ObjectDesc copy = inner;
      PrefixIds(copy, prefix);
      retarget(copy.Id);
      retarget(copy.Parent);
      for (ComponentDesc& c : copy.Components) {
        for (FieldDesc& f : c.Fields) {
          for (ElementDesc& e : f.Elements) {
            if (auto* ref = std::get_if<RefTarget>(&e)) retarget(ref->Id);
          }
        }
      }
      return copy;
    };
    for (const ObjectDesc& inner : prefab->Objects) {
      if (inner.Parent.empty()) out.Objects.push_back(copyOf(inner));
    }
    for (const ObjectDesc& inner : prefab->Objects) {
      if (!inner.Parent.empty()) out.Objects.push_back(copyOf(inner));
    }
  }

  static std::string RootId(const SceneDescription& prefab) {
    for (const ObjectDesc& o : prefab.Objects) {
      if (o.Parent.empty()) return o.Id;
    }
    return {};
  }

  void ApplyOverrides(const json& overrides, const std::string& instanceId,
                      const std::string& where, SceneDescription& out, std::size_t rootIndex) {
    if (!overrides.is_array()) Fail(where, "\"overrides\" must be an array");
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      const json& o = overrides[i];
      const std::string at = where + ".overrides[" + std::to_string(i) + "]";
      if (!o.is_object()) Fail(at, "an override must be an object");
      CheckKeys(o,
                {"target", "name", "tag", "layer", "active", "position", "euler", "scale", "fields",
                 "components", "comment"},
                at);
      std::size_t index = rootIndex;
      if (o.contains("target")) {
        if (!o["target"].is_string()) Fail(at, "\"target\" must be an id inside the prefab");
        const std::string targetId = instanceId + "/" + o["target"].get<std::string>();
        auto it =
            std::find_if(out.Objects.begin() + static_cast<std::ptrdiff_t>(rootIndex),
                         out.Objects.end(), [&](const ObjectDesc& d) { return d.Id == targetId; });
        if (it == out.Objects.end()) {
          Fail(at, "the prefab has no object with id \"" + o["target"].get<std::string>() + "\"");
        }
        index = static_cast<std::size_t>(it - out.Objects.begin());
      }
      ObjectDesc& target = out.Objects[index];
      ReadLooks(o, target, at);
      ReadTransform(o, target, at);
      if (o.contains("fields")) {
        if (!o["fields"].is_object()) Fail(at, "\"fields\" must map component types to fields");
        for (auto it = o["fields"].begin(); it != o["fields"].end(); ++it) {
          auto component =
              std::find_if(target.Components.begin(), target.Components.end(),
                           [&](const ComponentDesc& c) { return c.Type->Name == it.key(); });
          if (component == target.Components.end()) {
            Fail(at, "the object has no " + it.key() + " component to override");
          }
          ReadFields(*component, it.value(), at + ".fields." + it.key());
        }
      }
      if (o.contains("components")) {
        if (!o["components"].is_array()) Fail(at, "\"components\" must be an array");
        for (std::size_t c = 0; c < o["components"].size(); ++c) {
          target.Components.push_back(
              ReadComponent(o["components"][c], at + ".components[" + std::to_string(c) + "]"));
        }
      }
    }
  }

  std::shared_ptr<const SceneDescription> DescribePrefab(const std::string& name,
                                                         const std::string& where) {
    if (!IsSafeName(name)) Fail(where, "\"" + name + "\" is not a valid prefab name");
    if (auto it = Prefabs.find(name); it != Prefabs.end()) {
      Touched.insert(name);
      const std::set<std::string>& nested = PrefabDeps[name];
      Touched.insert(nested.begin(), nested.end());
      return it->second;
    }
    if (std::find(PrefabStack.begin(), PrefabStack.end(), name) != PrefabStack.end()) {
      Fail(where, "prefab \"" + name + "\" contains itself");
    }
    const std::filesystem::path path = Assets / "prefabs" / (name + ".json");
    if (!std::filesystem::exists(path))
      Fail(where, "no prefab \"" + name + "\" (" + path.string() + ")");
    if (PrefabStack.size() >= kMaxPrefabDepth) {
      Fail(where, "prefabs nested more than " + std::to_string(kMaxPrefabDepth) +
                      " deep (prefab \"" + name + "\" inside " + PrefabStack.front() + " and " +
                      std::to_string(PrefabStack.size() - 1) + " more)");
    }
    PrefabStack.push_back(name);
    std::set<std::string> outer = std::move(Touched);
    Touched.clear();
    auto description = DescribeFile(path, "prefabs/" + name + ".json", true);
    PrefabStack.pop_back();
    Prefabs[name] = description;
    PrefabDeps[name] = Touched;
    outer.insert(Touched.begin(), Touched.end());
    outer.insert(name);
    Touched = std::move(outer);
    return description;
  }

  // ---- Validation ---------------------------------------------------------------------

  void Validate(const SceneDescription& d, const std::string& label) {
    std::map<std::string, const ObjectDesc*> objects;
    std::map<std::string, const ComponentDesc*> components;
    for (const ObjectDesc& o : d.Objects) {
      if (!objects.emplace(o.Id, &o).second || components.count(o.Id)) {
        Fail(o.Where, "duplicate id \"" + o.Id + "\"");
      }
      for (const ComponentDesc& c : o.Components) {
        if (c.Id.empty()) continue;
        if (objects.count(c.Id) || !components.emplace(c.Id, &c).second) {
          Fail(c.Where, "duplicate id \"" + c.Id + "\"");
        }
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
        if (steps > d.Objects.size()) Fail(o.Where, "its parents form a cycle");
        at = objects.at(at->Parent);
      }
    }
    for (const ObjectDesc& o : d.Objects) {
      for (const ComponentDesc& c : o.Components) {
        for (const FieldDesc& f : c.Fields) {
          for (std::size_t i = 0; i < f.Elements.size(); ++i) {
            const std::string at = f.Elements.size() > 1 || f.Field->IsArray
                                       ? f.Where + "[" + std::to_string(i) + "]"
                                       : f.Where;
            if (const auto* ref = std::get_if<RefTarget>(&f.Elements[i])) {
              CheckRef(*f.Field, *ref, objects, components, at);
              CheckCarried(*f.Field, OwnerOf(ref->Id, objects, d), at);
            } else if (const auto* prefab = std::get_if<PrefabTarget>(&f.Elements[i])) {
              if (std::find(PrefabStack.begin(), PrefabStack.end(), prefab->Name) ==
                  PrefabStack.end()) {
                std::shared_ptr<const SceneDescription> described =
                    DescribePrefab(prefab->Name, at);
                for (const ObjectDesc& root : described->Objects) {
                  if (root.Parent.empty())
                    CheckCarried(*f.Field, &root, at + " (prefab \"" + prefab->Name + "\")");
                }
              }
            }
          }
        }
        if (c.Type->Check) {
          if (const std::string refused = c.Type->Check(SceneData(*c.Type, c)); !refused.empty())
            Fail(c.Where, refused);
        }
      }
    }
    (void)label;
  }

  // The object a reference lands on: the object of that id, or the one holding that component.
  static const ObjectDesc* OwnerOf(const std::string& id,
                                   const std::map<std::string, const ObjectDesc*>& objects,
                                   const SceneDescription& d) {
    if (auto o = objects.find(id); o != objects.end()) return o->second;
    for (const ObjectDesc& o : d.Objects) {
      for (const ComponentDesc& c : o.Components) {
        if (c.Id == id) return &o;
      }
    }
    return nullptr;
  }

  // A field that names only objects carrying a certain component (Carrying) refuses others.
  static void CheckCarried(const FieldInfo& field, const ObjectDesc* object,
                           const std::string& where) {
    if (field.Carries == std::type_index(typeid(void)) || object == nullptr) return;
    for (const ComponentDesc& c : object->Components) {
      if (c.Type->IsA(field.Carries)) return;
    }
    const ComponentType* carried = TypeRegistry::Global().Find(field.Carries);
    Fail(where, "\"" + object->Name + "\" carries no " +
                    (carried != nullptr ? carried->Name : std::string("component")) + " (" +
                    field.Name + " names only objects that do)");
  }

  static void CheckRef(const FieldInfo& field, const RefTarget& ref,
                       const std::map<std::string, const ObjectDesc*>& objects,
                       const std::map<std::string, const ComponentDesc*>& components,
                       const std::string& where) {
    if (field.Kind == FieldKind::ObjectRef) {
      if (objects.count(ref.Id) == 0) Fail(where, NoObject(ref.Id));
      return;
    }
    if (auto c = components.find(ref.Id); c != components.end()) {
      if (!c->second->Type->IsA(field.RefType)) Fail(where, NotA(ref.Id, *c->second->Type, field));
      return;
    }
    auto o = objects.find(ref.Id);
    if (o == objects.end()) Fail(where, NoObjectOrComponent(ref.Id));
    if (field.RefType == std::type_index(typeid(Transform))) return;
    for (const ComponentDesc& c : o->second->Components) {
      if (c.Type->IsA(field.RefType)) return;
    }
    Fail(where, HasNo(ref.Id, field));
  }

  // The words of a reference that does not resolve, for files and live edits alike.
  static std::string NoObject(const std::string& id) { return "no object with id \"" + id + "\""; }
  static std::string NoObjectOrComponent(const std::string& id) {
    return "no object or component with id \"" + id + "\"";
  }
  static std::string NotA(const std::string& id, const ComponentType& type,
                          const FieldInfo& field) {
    return "\"" + id + "\" is a " + type.Name + ", not a " + field.RefTypeName;
  }
  static std::string HasNo(const std::string& id, const FieldInfo& field) {
    return "object \"" + id + "\" has no " + field.RefTypeName + " component";
  }

  // A reference of a live edit: {"ref": "Root/Child"} names an object of the open scenes by
  // its hierarchy path; a component reference takes that object's component of the type.
  Object* ResolveLiveRef(const FieldInfo& field, const RefTarget& ref, const std::string& where) {
    GameObject* object = TheWorld.Find(ref.Id, true);
    if (object == nullptr || object->GetScene() == &TheWorld.TemplateScene()) {
      Fail(where,
           field.Kind == FieldKind::ObjectRef ? NoObject(ref.Id) : NoObjectOrComponent(ref.Id));
    }
    if (field.Kind == FieldKind::ObjectRef) return object;
    if (field.RefType == std::type_index(typeid(Transform))) return &object->GetTransform();
    for (const auto& c : object->Components()) {
      if (c->Type() != nullptr && c->Type()->IsA(field.RefType)) return c.get();
    }
    Fail(where, HasNo(ref.Id, field));
  }

  SceneLoadResult EditField(Component& component, std::string_view fieldName,
                            std::string_view valueJson, const std::string& where) {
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
        values.push_back(std::visit(
            [&](const auto& e) -> FieldValue {
              using E = std::decay_t<decltype(e)>;
              if constexpr (std::is_same_v<E, FieldValue>) {
                return e;
              } else if constexpr (std::is_same_v<E, RefTarget>) {
                return ResolveLiveRef(*desc.Field, e, at);
              } else {
                std::string error;
                GameObject* prefab = TemplateFor(e.Name, &error);
                if (prefab == nullptr) Fail(at, error);
                return static_cast<Object*>(prefab);
              }
            },
            desc.Elements[i]));
      }
      if (desc.Field->IsArray) desc.Field->Resize(component, values.size());
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (!desc.Field->Set(component, i, values[i]))
          Fail(desc.Where, "the value does not fit the field");
      }
      return {true, {}};
    } catch (const FileError& e) {
      PrefabStack.clear();
      return {false, e.Message};
    }
  }

  SceneLoadResult EditTransform(Transform& transform, std::string_view part,
                                std::string_view valueJson, const std::string& where) {
    try {
      const json v = ParseText(valueJson, where);
      ObjectDesc desc;
      json wrapped = json::object();
      if (part != "position" && part != "euler" && part != "scale") {
        Fail(where, "a transform has no \"" + std::string(part) + "\"");
      }
      wrapped[std::string(part)] = v;
      ReadTransform(wrapped, desc, where);
      if (desc.Position) transform.SetLocalPosition(*desc.Position);
      if (desc.Euler) transform.SetLocalEulerAngles(*desc.Euler);
      if (desc.Scale) transform.SetLocalScale(*desc.Scale);
      return {true, {}};
    } catch (const FileError& e) {
      return {false, e.Message};
    }
  }

  static json ParseText(std::string_view text, const std::string& where) {
    try {
      return json::parse(text);
    } catch (const json::exception&) {
      Fail(where, "not valid JSON: " + std::string(text));
    }
  }

  // ---- Creation -----------------------------------------------------------------------

  void Create(const SceneDescription& d, Scene& scene, GameObject** rootOut) {
    std::map<std::string, GameObject*> objects;
    std::map<std::string, Component*> components;
    std::vector<GameObject*> created;
    for (const ObjectDesc& o : d.Objects) {
      GameObject& object = TheWorld.CreateObject(o.Name, nullptr, &scene);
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
      if (o.Parent.empty() && rootOut != nullptr && *rootOut == nullptr) *rootOut = created[i];
      for (const ComponentDesc& c : o.Components) {
        Component* component = created[i]->AddComponent(*c.Type);
        component->SetEnabled(c.Enabled);
        if (!c.Id.empty()) components[c.Id] = component;
      }
    }
    if (rootOut != nullptr && *rootOut != nullptr) {
      // A template is findable before its fields are set, so it may refer to itself.
      Templates[PendingTemplate] = Ref<GameObject>(*rootOut);
    }
    for (std::size_t i = 0; i < d.Objects.size(); ++i) {
      const ObjectDesc& o = d.Objects[i];
      std::size_t componentIndex = 0;
      for (const ComponentDesc& c : o.Components) {
        Component& component = *created[i]->Components()[componentIndex++];
        for (const FieldDesc& f : c.Fields) SetField(component, f, objects, components);
      }
    }
  }

  void SetField(Component& component, const FieldDesc& f,
                const std::map<std::string, GameObject*>& objects,
                const std::map<std::string, Component*>& components) {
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

  static Object* ResolveRef(const FieldInfo& field, const RefTarget& ref,
                            const std::map<std::string, GameObject*>& objects,
                            const std::map<std::string, Component*>& components) {
    if (field.Kind == FieldKind::ObjectRef) return objects.at(ref.Id);
    if (auto c = components.find(ref.Id); c != components.end()) return c->second;
    GameObject* object = objects.at(ref.Id);
    if (field.RefType == std::type_index(typeid(Transform))) return &object->GetTransform();
    for (const auto& c : object->Components()) {
      if (c->Type() != nullptr && c->Type()->IsA(field.RefType)) return c.get();
    }
    return nullptr;
  }

  std::string PendingTemplate;

  GameObject* TemplateFor(const std::string& name, std::string* error) {
    if (auto it = Templates.find(name); it != Templates.end()) {
      if (GameObject* existing = it->second.Get()) return existing;
    }
    std::shared_ptr<const SceneDescription> description;
    try {
      description = DescribePrefab(name, "prefab \"" + name + "\"");
    } catch (const FileError& e) {
      PrefabStack.clear();
      if (error) *error = e.Message;
      return nullptr;
    }
    GameObject* root = nullptr;
    const std::string outer = PendingTemplate;
    PendingTemplate = name;
    Create(*description, TheWorld.TemplateScene(), &root);
    PendingTemplate = outer;
    return root;
  }
};

// ---- The loader -------------------------------------------------------------------------

SceneLoader::SceneLoader(World& world, std::filesystem::path assets)
    : _impl(std::make_unique<Impl>(world, std::move(assets))) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/' || name.size() > 200) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::string_view segment = name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == ' ' || c == '.';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
  return _impl->Assets / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path SceneLoader::PrefabPath(std::string_view name) const {
  return _impl->Assets / "prefabs" / (std::string(name) + ".json");
}

SceneLoadResult SceneLoader::Describe(std::string_view sceneName,
                                      std::shared_ptr<const SceneDescription>* out) {
  if (auto it = _impl->Scenes.find(sceneName); it != _impl->Scenes.end()) {
    *out = it->second;
    return {true, {}};
  }
  if (!IsSafeName(sceneName)) {
    return {false, "\"" + std::string(sceneName) + "\" is not a valid scene name"};
  }
  const std::filesystem::path path = ScenePath(sceneName);
  if (!std::filesystem::exists(path)) {
    return {false, "no scene \"" + std::string(sceneName) + "\" (" + path.string() + ")"};
  }
  try {
    _impl->PrefabStack.clear();
    _impl->Touched.clear();
    auto description =
        _impl->DescribeFile(path, "scenes/" + std::string(sceneName) + ".json", false);
    _impl->Scenes[std::string(sceneName)] = description;
    _impl->SceneDeps[std::string(sceneName)] = _impl->Touched;
    *out = description;
    return {true, {}};
  } catch (const FileError& e) {
    _impl->PrefabStack.clear();
    return {false, e.Message};
  }
}

void SceneLoader::Create(const SceneDescription& description, Scene& scene) {
  _impl->Create(description, scene, nullptr);
}

SceneLoadResult SceneLoader::EditField(Component& component, std::string_view field,
                                       std::string_view valueJson, const std::string& where) {
  return _impl->EditField(component, field, valueJson, where);
}

SceneLoadResult SceneLoader::EditTransform(Transform& transform, std::string_view part,
                                           std::string_view valueJson, const std::string& where) {
  return _impl->EditTransform(transform, part, valueJson, where);
}

std::vector<std::string> SceneLoader::PrefabsUsedBy(std::string_view sceneName) const {
  auto it = _impl->SceneDeps.find(sceneName);
  if (it == _impl->SceneDeps.end()) return {};
  return {it->second.begin(), it->second.end()};
}

void SceneLoader::ForgetFiles() {
  _impl->Scenes.clear();
  _impl->Prefabs.clear();
  _impl->PrefabDeps.clear();
  _impl->SceneDeps.clear();
  // Templates already made stay alive for the objects that refer to them; new loads make new ones.
  _impl->Templates.clear();
}

GameObject* SceneLoader::Template(std::string_view prefabName, std::string* error) {
  return _impl->TemplateFor(std::string(prefabName), error);
}

SceneLoadResult SceneLoader::LoadProjectSettings() {
  const std::filesystem::path path = _impl->Assets / "project.json";
  if (!std::filesystem::exists(path)) return {true, {}};
  try {
    const json root = _impl->ParseFile(path, "project.json");
    if (!root.is_object()) Fail("project.json", "the file must hold a JSON object");
    CheckKeys(root,
              {"tags", "layers", "ignoreCollisions", "kinematicContacts", "tapThrough",
               "killHeight", "comment"},
              "project.json");
    Tags& tags = _impl->TheWorld.ProjectTags();
    if (root.contains("tags")) {
      if (!root["tags"].is_array()) Fail("project.json: tags", "must be an array of names");
      for (const json& tag : root["tags"]) {
        if (!tag.is_string()) Fail("project.json: tags", "must be an array of names");
        tags.AddTag(tag.get<std::string>());
      }
    }
    if (root.contains("layers")) {
      if (!root["layers"].is_object()) Fail("project.json: layers", "must map names to 8..31");
      for (auto it = root["layers"].begin(); it != root["layers"].end(); ++it) {
        const bool inRange =
            it.value().is_number_integer() && it.value().get<std::int64_t>() >= 8 &&
            it.value().get<std::int64_t>() <= 31 &&
            !(it.value().is_number_unsigned() && it.value().get<std::uint64_t>() > 31);
        if (!inRange) {
          Fail("project.json: layers." + it.key(), "a user layer is numbered 8 to 31");
        }
        tags.SetLayerName(it.value().get<int>(), it.key());
      }
    }
    auto layerPairs = [&](const char* key, auto&& use) {
      if (!root.contains(key)) return;
      const json& pairs = root[key];
      const std::string where = std::string("project.json: ") + key;
      if (!pairs.is_array()) Fail(where, "must be an array of [layer, layer] pairs");
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const json& pair = pairs[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          Fail(at, "must be a pair of layer names");
        }
        const int a = tags.NameToLayer(pair[0].get<std::string>());
        const int b = tags.NameToLayer(pair[1].get<std::string>());
        if (a < 0) Fail(at, "unknown layer \"" + pair[0].get<std::string>() + "\"");
        if (b < 0) Fail(at, "unknown layer \"" + pair[1].get<std::string>() + "\"");
        use(a, b);
      }
    };
    layerPairs("ignoreCollisions", [&](int a, int b) { tags.IgnoreCollision(a, b); });
    layerPairs("kinematicContacts", [&](int a, int b) { tags.ReportKinematicContacts(a, b); });
    if (root.contains("tapThrough")) {
      const json& layers = root["tapThrough"];
      if (!layers.is_array()) Fail("project.json: tapThrough", "must be an array of layer names");
      for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string at = "project.json: tapThrough[" + std::to_string(i) + "]";
        if (!layers[i].is_string()) Fail(at, "must be a layer name");
        const int layer = tags.NameToLayer(layers[i].get<std::string>());
        if (layer < 0) Fail(at, "unknown layer \"" + layers[i].get<std::string>() + "\"");
        tags.AddTapThroughLayer(layer);
      }
    }
    if (root.contains("killHeight")) {
      const json& height = root["killHeight"];
      if (!height.is_number() || !std::isfinite(height.get<double>()) ||
          std::fabs(height.get<double>()) > 1e6) {
        Fail("project.json: killHeight", "must be a height in metres");
      }
      tags.SetKillHeight(height.get<float>());
    }
    return {true, {}};
  } catch (const FileError& e) {
    return {false, e.Message};
  }
}

}  // namespace klonkeroo
