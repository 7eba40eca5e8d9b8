#include "platform/animation/AnimatorControllerFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace klonkeroo {
namespace {

using Json = nlohmann::json;

// Thrown inside the reader only, carrying the place in the file.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw Refusal(where + ": " + what);
}

void OnlyKeys(const Json& v, std::initializer_list<const char*> allowed, const std::string& where) {
  if (!v.is_object()) Refuse(where, "must be an object");
  for (const auto& [key, value] : v.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) Refuse(where, "unknown key \"" + key + "\"");
  }
}

float Number(const Json& v, const std::string& where) {
  if (!v.is_number()) Refuse(where, "must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Refuse(where, "must be a finite number");
  return static_cast<float>(d);
}

Vector3 ReadVector(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Refuse(where, "must be [x, y, z]");
  return {Number(v[0], where + "[0]"), Number(v[1], where + "[1]"), Number(v[2], where + "[2]")};
}

AnimatedProperty ReadProperty(const Json& v, const std::string& where) {
  if (v == "LocalPosition") return AnimatedProperty::LocalPosition;
  if (v == "LocalEulerAngles") return AnimatedProperty::LocalEulerAngles;
  if (v == "LocalScale") return AnimatedProperty::LocalScale;
  Refuse(where, "must be LocalPosition, LocalEulerAngles or LocalScale");
}

AnimationTrack ReadTrack(const Json& v, const std::string& where) {
  OnlyKeys(v, {"path", "property", "keys"}, where);
  std::string path;
  if (v.contains("path")) {
    if (!v["path"].is_string()) Refuse(where + ".path", "must be a string");
    path = v["path"].get<std::string>();
  }
  if (!v.contains("property")) Refuse(where, "needs \"property\"");
  const AnimatedProperty property = ReadProperty(v["property"], where + ".property");
  if (!v.contains("keys") || !v["keys"].is_array() || v["keys"].empty()) {
    Refuse(where + ".keys", "must be a list of at least one key");
  }
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < v["keys"].size(); ++i) {
    const Json& key = v["keys"][i];
    const std::string at = where + ".keys[" + std::to_string(i) + "]";
    OnlyKeys(key, {"t", "value"}, at);
    if (!key.contains("t") || !key.contains("value")) Refuse(at, "needs \"t\" and \"value\"");
    const float t = Number(key["t"], at + ".t");
    if (t < 0.0f) Refuse(at + ".t", "must not be negative");
    keys.push_back({t, ReadVector(key["value"], at + ".value")});
  }
  return AnimationTrack(std::move(path), property, std::move(keys));
}

AnimatorController ReadController(const Json& root, std::string name) {
  OnlyKeys(root, {"states", "comment"}, "(top)");
  if (!root.contains("states") || !root["states"].is_object()) {
    Refuse("states", "must be an object of states by name");
  }
  AnimatorController controller(std::move(name));
  for (const auto& [state, v] : root["states"].items()) {
    const std::string where = "states." + state;
    OnlyKeys(v, {"loop", "tracks"}, where);
    AnimationClip clip;
    if (v.contains("loop")) {
      if (!v["loop"].is_boolean()) Refuse(where + ".loop", "must be true or false");
      clip.Loop = v["loop"].get<bool>();
    }
    if (v.contains("tracks")) {
      if (!v["tracks"].is_array()) Refuse(where + ".tracks", "must be a list");
      for (std::size_t i = 0; i < v["tracks"].size(); ++i) {
        clip.Add(ReadTrack(v["tracks"][i], where + ".tracks[" + std::to_string(i) + "]"));
      }
    }
    controller.AddState(state, std::move(clip));
  }
  return controller;
}

}  // namespace

std::optional<AnimatorController> AnimatorControllerFile::Read(const std::filesystem::path& file,
                                                               std::string name,
                                                               std::string* error) {
  const std::string label = "animations/" + name + ".json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = label + ": cannot be read";
    return std::nullopt;
  }
  try {
    const Json root = Json::parse(in);
    return ReadController(root, std::move(name));
  } catch (const Refusal& refusal) {
    *error = label + ": " + refusal.what();
  } catch (const Json::exception& broken) {
    *error = label + ": not JSON: " + broken.what();
  }
  return std::nullopt;
}

}  // namespace klonkeroo
