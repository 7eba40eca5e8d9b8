/*
 * Reads the project's JSON settings, checks each entry and passes it straight on to the Tags
 * object. The sections are taken in a fixed order, with layer names before the sections that look
 * layers up by name. A bad entry throws a FileError, which ends the reading and comes back as a
 * failed result with its message. Entries are applied as they are read, so those before the bad
 * one are already in `tags` by then.
 */
#include "platform/scenes/ProjectSettingsFile.h"

#include <cmath>
#include <cstdint>

#include "platform/objects/Tags.h"
#include "platform/scenes/SceneFileValues.h"

namespace klonkeroo {

using scene_file::CheckKeys;
using scene_file::Fail;
using scene_file::FileError;
using scene_file::json;

SceneLoadResult ReadProjectSettings(const std::filesystem::path& path, Tags& tags) {
  // Having no settings file is a success, not an error.
  if (!std::filesystem::exists(path)) return {true, {}};
  try {
    const json root = scene_file::ParseFile(path, "project.json");
    if (!root.is_object()) Fail("project.json", "the file must hold a JSON object");
    CheckKeys(root,
              {"tags", "layers", "ignoreCollisions", "kinematicContacts", "tapThrough",
               "killHeight", "comment"},
              "project.json");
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
        // The range is tested in 64 bits before the value is narrowed to int: 4294967304 (2^32 +
        // 8) cut to 32 bits would look like layer 8.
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
    // Shared reader for both lists of layer pairs; `use` receives the two layer numbers. It must
    // run after the "layers" section, since a name defined there is unknown until SetLayerName has
    // been called. An absent key does nothing.
    auto layerPairs = [&](const char* key, auto&& use) {
      if (!root.contains(key)) return;
      const json& pairs = root[key];
      const std::string where = std::string("project.json: ") + key;
      if (!pairs.is_array()) Fail(where, "must be an array of [layer, layer] pairs");
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const json& pair = pairs[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // The element types are checked first because get<std::string> on another type throws a
        // JSON exception, not the FileError caught below.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          Fail(at, "must be a pair of layer names");
        }
        const int a = tags.NameToLayer(pair[0].get<std::string>());
        const int b = tags.NameToLayer(pair[1].get<std::string>());
        // NameToLayer gives a negative number for an unknown name, and that must not reach `use`.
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
      // is_number comes first so that get<double> is only called on a number. The limit holds for
      // both signs: -50 passes, -2000000 does not.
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
