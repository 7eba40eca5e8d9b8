/*
 * Reads scene and prefab files into one flat list of object descriptions, in which prefab
 * instances are already expanded. DescribeFile reads the objects, ReadObject recurses into
 * children, and a prefab goes through ExpandPrefab to DescribePrefab, which calls DescribeFile for
 * the nested file. Finished prefabs are cached, together with the names of all prefabs they use.
 * The stack of prefabs being read and the set of names touched are shared by the whole recursion,
 * and errors leave it by exception.
 */
#include "platform/scenes/SceneDescriber.h"

#include <algorithm>

#include "platform/objects/World.h"
#include "platform/scenes/SceneFileValues.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneValidator.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

using scene_file::CheckKeys;
using scene_file::Fail;
using scene_file::json;
using scene_file::ParseFile;
using scene_file::ReadComponent;
using scene_file::ReadFields;
using scene_file::ReadTransform;

namespace {

// What a scene file may ask of the describer. The shipped levels stay far below each (prefabs
// 3 deep, a few thousand objects); a file beyond one is refused before the work it would cost
// (a wide one took gigabytes).
constexpr std::size_t kMaxPrefabDepth = 16;
constexpr std::size_t kMaxObjects = 50000;

// Puts an instance's prefix on every id in the object, references included, so two instances of a
// prefab do not clash: with "crate1/", "lid" becomes "crate1/lid". An empty parent or component id
// stays empty, because empty means a root or an unnamed component.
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

// Prefabs reach this only after DescribeFile has made sure they have exactly one root.
std::string RootId(const SceneDescription& prefab) {
  for (const ObjectDesc& o : prefab.Objects) {
    if (o.Parent.empty()) return o.Id;
  }
  return {};
}

}  // namespace

SceneDescriber::SceneDescriber(World& world, std::filesystem::path assets)
    : _world(world), _assets(std::move(assets)) {}

// The stack and the touched names are reset because a load that ended in an exception leaves them
// filled. Cached prefabs are kept.
std::shared_ptr<const SceneDescription> SceneDescriber::DescribeScene(
    const std::filesystem::path& path, const std::string& label) {
  _prefabStack.clear();
  _touched.clear();
  return DescribeFile(path, label, false);
}

bool SceneDescriber::IsDescribing(const std::string& prefab) const {
  return std::find(_prefabStack.begin(), _prefabStack.end(), prefab) != _prefabStack.end();
}

// Both maps go together, since a cached prefab's nested names are looked up in the second.
void SceneDescriber::ForgetFiles() {
  _prefabs.clear();
  _prefabDeps.clear();
}

std::shared_ptr<const SceneDescription> SceneDescriber::DescribeFile(
    const std::filesystem::path& path, const std::string& label, bool isPrefab) {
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
  // Runs once the list is complete, with nested prefabs expanded. A prefab is put in the cache
  // only after it has passed this and the root count below.
  ValidateDescription(*description, *this);
  if (isPrefab) {
    int roots = 0;
    // An empty parent marks a root. Instances need exactly one, as it takes over the instance's
    // id.
    for (const ObjectDesc& o : description->Objects) roots += o.Parent.empty() ? 1 : 0;
    if (roots != 1)
      Fail(label, "a prefab must have exactly one root object, it has " + std::to_string(roots));
  }
  return description;
}

// Changes only what the JSON names. That lets the same code fill a new object and override one
// copied from a prefab, whose other values stay.
void SceneDescriber::ReadLooks(const json& v, ObjectDesc& desc, const std::string& where) {
  if (v.contains("name")) {
    if (!v["name"].is_string()) Fail(where, "\"name\" must be a string");
    desc.Name = v["name"].get<std::string>();
  }
  if (v.contains("tag")) {
    if (!v["tag"].is_string()) Fail(where, "\"tag\" must be a string");
    desc.Tag = v["tag"].get<std::string>();
    if (!_world.ProjectTags().IsKnownTag(desc.Tag)) {
      Fail(where, "unknown tag \"" + desc.Tag + "\" (add it to project.json)");
    }
  }
  if (v.contains("layer")) {
    if (!v["layer"].is_string()) Fail(where, "\"layer\" must be a layer name");
    desc.Layer = _world.ProjectTags().NameToLayer(v["layer"].get<std::string>());
    // A negative number means the name is unknown.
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
void SceneDescriber::ReadObject(const json& v, const std::string& parentId,
                                const std::string& where, SceneDescription& out) {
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
    // '/' joins an instance's id to the ids inside it and '#' starts generated ids, so an id
    // written by hand can match neither kind.
    if (id.find('/') != std::string::npos || id[0] == '#') {
      Fail(where, "\"id\" may not contain '/' or start with '#'");
    }
  } else {
    // The counter is a member, so numbers run on through nested children and prefab files instead
    // of starting again in each.
    id = "#" + std::to_string(++_autoId);
  }
  const std::string label = where + (v.contains("id") ? " ('" + id + "')" : "");
  std::string parent = parentId;
  if (v.contains("parent")) {
    // A nested child already has its parent from where it stands, so naming one too would be
    // ambiguous.
    if (!parentId.empty()) Fail(label, "a nested child cannot also name a \"parent\"");
    if (!v["parent"].is_string()) Fail(label, "\"parent\" must be an object id");
    parent = v["parent"].get<std::string>();
  }

  // The new object will stand at this index, whether it is pushed here or by ExpandPrefab, which
  // adds the prefab's root first. An index stays valid when the list grows, while a reference may
  // not.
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
  // From here the instance's own values are laid over those the prefab gave its root. The
  // reference holds only until the children are read, since they add to the list and may move it.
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
  // Overrides come before the children, while everything from `rootIndex` to the end of the list
  // belongs to this prefab; ApplyOverrides searches that whole range for its target.
  if (v.contains("overrides")) ApplyOverrides(v["overrides"], id, label, out, rootIndex);
  if (v.contains("children")) {
    if (!v["children"].is_array()) Fail(label, "\"children\" must be an array");
    for (std::size_t i = 0; i < v["children"].size(); ++i) {
      ReadObject(v["children"][i], id, label + ".children[" + std::to_string(i) + "]", out);
    }
  }
}

void SceneDescriber::ExpandPrefab(const std::string& name, const std::string& instanceId,
                                  const std::string& where, SceneDescription& out) {
  std::shared_ptr<const SceneDescription> prefab = DescribePrefab(name, where);
  // The total is checked before anything is copied: with 49000 objects listed, a prefab of 2000 is
  // refused at once.
  if (out.Objects.size() + prefab->Objects.size() > kMaxObjects) {
    Fail(where, "more than " + std::to_string(kMaxObjects) + " objects, with " +
                    std::to_string(prefab->Objects.size()) + " in each \"" + name + "\"");
  }
  // For instance "crate1" of a prefab with root "box" and child "lid", the prefix gives
  // "crate1/box" and "crate1/lid". The first is then shortened to "crate1", also where it is a
  // parent or a reference, so the lid's parent is "crate1".
  const std::string prefix = instanceId + "/";
  const std::string innerRoot = prefix + RootId(*prefab);
  // The prefab's root becomes the instance itself: its id, and every reference to it.
  auto retarget = [&](std::string& id) {
    if (id == innerRoot) id = instanceId;
  };
  // Works on a copy, because the description is shared through the cache and the next instance
  // needs it unchanged.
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
  // The root is added first, wherever the prefab file lists it, because ReadObject takes the
  // object at its saved index to be the root. The rest follow in file order.
  for (const ObjectDesc& inner : prefab->Objects) {
    if (inner.Parent.empty()) out.Objects.push_back(copyOf(inner));
  }
  for (const ObjectDesc& inner : prefab->Objects) {
    if (!inner.Parent.empty()) out.Objects.push_back(copyOf(inner));
  }
}

void SceneDescriber::ApplyOverrides(const json& overrides, const std::string& instanceId,
                                    const std::string& where, SceneDescription& out,
                                    std::size_t rootIndex) {
  if (!overrides.is_array()) Fail(where, "\"overrides\" must be an array");
  for (std::size_t i = 0; i < overrides.size(); ++i) {
    const json& o = overrides[i];
    const std::string at = where + ".overrides[" + std::to_string(i) + "]";
    if (!o.is_object()) Fail(at, "an override must be an object");
    CheckKeys(o,
              {"target", "name", "tag", "layer", "active", "position", "euler", "scale", "fields",
               "components", "comment"},
              at);
    // Without a target, the override applies to the instance's root. The root cannot be targeted
    // by its id in the prefab, as expansion has replaced that with the instance's.
    std::size_t index = rootIndex;
    if (o.contains("target")) {
      if (!o["target"].is_string()) Fail(at, "\"target\" must be an id inside the prefab");
      // In instance "crate1", target "lid" is looked up as "crate1/lid", and "lamp/bulb" reaches
      // into a nested instance as "crate1/lamp/bulb".
      const std::string targetId = instanceId + "/" + o["target"].get<std::string>();
      auto it =
          std::find_if(out.Objects.begin() + static_cast<std::ptrdiff_t>(rootIndex),
                       out.Objects.end(), [&](const ObjectDesc& d) { return d.Id == targetId; });
      if (it == out.Objects.end()) {
        Fail(at, "the prefab has no object with id \"" + o["target"].get<std::string>() + "\"");
      }
      index = static_cast<std::size_t>(it - out.Objects.begin());
    }
    // This reference stays valid to the end of the step, since only the target's component list
    // grows below, not the object list.
    ObjectDesc& target = out.Objects[index];
    ReadLooks(o, target, at);
    ReadTransform(o, target, at);
    if (o.contains("fields")) {
      if (!o["fields"].is_object()) Fail(at, "\"fields\" must map component types to fields");
      for (auto it = o["fields"].begin(); it != o["fields"].end(); ++it) {
        // Picks the first component of that type, so a second one of the same type on the object
        // cannot be reached this way.
        auto component =
            std::find_if(target.Components.begin(), target.Components.end(),
                         [&](const ComponentDesc& c) { return c.Type->Name == it.key(); });
        if (component == target.Components.end()) {
          Fail(at, "the object has no " + it.key() + " component to override");
        }
        ReadFields(*component, it.value(), at + ".fields." + it.key());
      }
    }
    // These are added to the prefab's components and replace none of them.
    if (o.contains("components")) {
      if (!o["components"].is_array()) Fail(at, "\"components\" must be an array");
      for (std::size_t c = 0; c < o["components"].size(); ++c) {
        target.Components.push_back(
            ReadComponent(o["components"][c], at + ".components[" + std::to_string(c) + "]"));
      }
    }
  }
}

// Returns the cached description, or reads the file and caches it. `where` is the place that asked
// for the prefab, so name, cycle and depth errors point there.
std::shared_ptr<const SceneDescription> SceneDescriber::DescribePrefab(const std::string& name,
                                                                       const std::string& where) {
  if (!SceneLoader::IsSafeName(name)) Fail(where, "\"" + name + "\" is not a valid prefab name");
  if (auto it = _prefabs.find(name); it != _prefabs.end()) {
    // A cached prefab is not read again, so its name and those nested in it must be added here, or
    // the file that uses it would miss them in its own set.
    _touched.insert(name);
    const std::set<std::string>& nested = _prefabDeps[name];
    _touched.insert(nested.begin(), nested.end());
    return it->second;
  }
  // If A contains B and B contains A, the stack holds A and B when A is asked for again. Without
  // this test the reading would go on until the depth limit.
  if (std::find(_prefabStack.begin(), _prefabStack.end(), name) != _prefabStack.end()) {
    Fail(where, "prefab \"" + name + "\" contains itself");
  }
  const std::filesystem::path path = _assets / "prefabs" / (name + ".json");
  if (!std::filesystem::exists(path))
    Fail(where, "no prefab \"" + name + "\" (" + path.string() + ")");
  // Sixteen prefabs may be open at once; asking for another inside the sixteenth fails.
  if (_prefabStack.size() >= kMaxPrefabDepth) {
    Fail(where, "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep (prefab \"" +
                    name + "\" inside " + _prefabStack.front() + " and " +
                    std::to_string(_prefabStack.size() - 1) + " more)");
  }
  _prefabStack.push_back(name);
  // The names collected so far are set aside so that this file gathers only its own. The clear is
  // needed because a moved-from set may still hold something.
  std::set<std::string> outer = std::move(_touched);
  _touched.clear();
  auto description = DescribeFile(path, "prefabs/" + name + ".json", true);
  // Reached only on success; an exception leaves the name on the stack.
  _prefabStack.pop_back();
  _prefabs[name] = description;
  // Holds nested names at every depth: if A uses B and B uses C, B is stored with C, and A with
  // both B and C.
  _prefabDeps[name] = _touched;
  // The caller's set gets its own names back, plus this prefab and all it uses.
  outer.insert(_touched.begin(), _touched.end());
  outer.insert(name);
  _touched = std::move(outer);
  return description;
}

}  // namespace klonkeroo
