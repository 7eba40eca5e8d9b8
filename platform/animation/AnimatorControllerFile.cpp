/*
 * Turns a controller's JSON into an AnimatorController, or into one error text. Read opens and
 * parses the file, ReadController walks the top object, and the helpers above it each check a
 * value and convert it. They are handed a `where` string that grows on the way down, such as
 * "transitions[2].when[0]", and a failed check throws a Refusal that starts with it. Read catches
 * that, so a half-built controller never gets out. States are read before transitions, because the
 * state names in a transition are looked up in the controller built so far.
 */
#include "platform/animation/AnimatorControllerFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace klonkeroo {
namespace {

using Json = nlohmann::json;

constexpr const char* kAnyState = "Any";

// Thrown inside the reader only, carrying the place in the file.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being [[noreturn]], this can end a function such as ReadProperty that has no value left to
// return, and code after a failed check never runs.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw Refusal(where + ": " + what);
}

// Besides catching misspelt keys, this establishes that v is an object, so callers may go on to
// look things up by key. operator[] on a const Json is undefined for a missing key, so each
// optional key is tested with contains() before it is read.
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
  // Tested as a double, before narrowing: 1e39 is a finite double but lies beyond float's largest
  // value, about 3.4e38, so the cast could not represent it.
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Refuse(where, "must be a finite number");
  return static_cast<float>(d);
}

Vector3 ReadVector(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Refuse(where, "must be [x, y, z]");
  return {Number(v[0], where + "[0]"), Number(v[1], where + "[1]"), Number(v[2], where + "[2]")};
}

AnimatedProperty ReadProperty(const Json& v, const std::string& where) {
  // Comparing a Json of another type with a string yields false and does not throw, so a number or
  // a list here falls through to the refusal.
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
  // contains() has to come first, since the other two tests index v["keys"].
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

// One state the controller has, named at `where`.
std::string ReadState(const Json& v, const AnimatorController& controller,
                      const std::string& where) {
  if (!v.is_string()) Refuse(where, "must be a state's name");
  const std::string state = v.get<std::string>();
  // Null means that the state is absent. A state written without tracks was still added with an
  // empty clip, so it passes.
  if (controller.FindClip(state) == nullptr) Refuse(where, "no state \"" + state + "\"");
  return state;
}

std::vector<std::string> ReadStates(const Json& v, const AnimatorController& controller,
                                    const std::string& where) {
  if (!v.is_array()) Refuse(where, "must be a list of states");
  std::vector<std::string> states;
  for (std::size_t i = 0; i < v.size(); ++i) {
    states.push_back(ReadState(v[i], controller, where + "[" + std::to_string(i) + "]"));
  }
  return states;
}

std::int32_t ReadInteger(const Json& v, const std::string& where) {
  using Limits = std::numeric_limits<std::int32_t>;
  // The parser stores 3.0 as floating point, so it is refused here even though its value is whole.
  if (!v.is_number_integer()) Refuse(where, "must be a whole number");
  // The parser keeps non-negative numbers unsigned; a large one must not wrap when read.
  const bool fits =
      v.is_number_unsigned()
          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
          : v.get<std::int64_t>() >= Limits::min() && v.get<std::int64_t>() <= Limits::max();
  if (!fits) Refuse(where, "must fit in 32 bits");
  // The range is settled by now, so neither conversion changes the value: 3000000000 was unsigned
  // and above 2147483647, and has been refused.
  return static_cast<std::int32_t>(v.get<std::int64_t>());
}

AnimatorCondition ReadCondition(const Json& v, const std::string& where) {
  OnlyKeys(v, {"int", "bool", "equals", "notEquals", "is"}, where);
  // The two sides are equal when both keys are present or both are absent, so one comparison
  // demands exactly one of them. {"int": "Idle", "bool": "Walk"} gives true == true and is
  // refused.
  if (v.contains("int") == v.contains("bool")) Refuse(where, "needs one of \"int\" or \"bool\"");
  const char* kind = v.contains("int") ? "int" : "bool";
  if (!v[kind].is_string()) Refuse(where + "." + kind, "must be a parameter's name");
  const std::string parameter = v[kind].get<std::string>();
  if (v.contains("bool")) {
    if (v.contains("equals") || v.contains("notEquals") || !v.contains("is")) {
      Refuse(where, "a bool condition needs \"is\" and nothing else");
    }
    if (!v["is"].is_boolean()) Refuse(where + ".is", "must be true or false");
    // The expected value is folded into the condition's kind, so nothing is left to compare for a
    // bool when it is evaluated.
    return v["is"].get<bool>() ? AnimatorCondition::IsTrue(parameter)
                               : AnimatorCondition::IsFalse(parameter);
  }
  // The same exactly-one test as above, now for the two comparisons; "is" belongs to bool
  // conditions alone.
  if (v.contains("is") || v.contains("equals") == v.contains("notEquals")) {
    Refuse(where, "an int condition needs one of \"equals\" or \"notEquals\"");
  }
  if (v.contains("equals")) {
    return AnimatorCondition::Equals(parameter, ReadInteger(v["equals"], where + ".equals"));
  }
  return AnimatorCondition::NotEquals(parameter, ReadInteger(v["notEquals"], where + ".notEquals"));
}

AnimatorTransition ReadTransition(const Json& v, const AnimatorController& controller,
                                  const std::string& where) {
  OnlyKeys(v, {"from", "except", "to", "when", "exitTime", "comment"}, where);
  if (!v.contains("from") || !v.contains("to")) Refuse(where, "needs \"from\" and \"to\"");
  AnimatorTransition transition;
  // Only the plain string matches; a list never equals it. From then stays empty, which
  // AnimatorTransition::Leaves reads as any state. Writing ["Any"] is refused by ReadStates,
  // because no state can have that name.
  const bool fromAny = v["from"] == kAnyState;
  if (!fromAny) {
    transition.From =
        v["from"].is_array()
            ? ReadStates(v["from"], controller, where + ".from")
            : std::vector<std::string>{ReadState(v["from"], controller, where + ".from")};
    // An empty list would leave From empty, and a transition from no state would turn into one
    // from every state.
    if (transition.From.empty()) Refuse(where + ".from", "must name at least one state");
  }
  if (v.contains("except")) {
    // Leaves consults Except only when From is empty, so exceptions beside named states would have
    // no effect.
    if (!fromAny) Refuse(where + ".except", "only a transition from \"Any\" has exceptions");
    transition.Except = ReadStates(v["except"], controller, where + ".except");
  }
  // A target of "Any" fails here as an unknown state.
  transition.To = ReadState(v["to"], controller, where + ".to");
  // Without "when" the conditions stay empty and count as met, so the transition waits for its
  // exit time alone, or fires at once if it has none.
  if (v.contains("when")) {
    if (!v["when"].is_array()) Refuse(where + ".when", "must be a list of conditions");
    for (std::size_t i = 0; i < v["when"].size(); ++i) {
      transition.Conditions.push_back(
          ReadCondition(v["when"][i], where + ".when[" + std::to_string(i) + "]"));
    }
  }
  if (v.contains("exitTime")) {
    const float exitTime = Number(v["exitTime"], where + ".exitTime");
    if (exitTime < 0.0f) Refuse(where + ".exitTime", "must not be negative");
    // Left unset when the key is missing, which differs from 0: Fires then ignores the normalized
    // time altogether. Values above 1 are accepted.
    transition.ExitTime = exitTime;
  }
  return transition;
}

AnimatorController ReadController(const Json& root, std::string name) {
  OnlyKeys(root, {"states", "transitions", "comment"}, "(top)");
  if (!root.contains("states") || !root["states"].is_object()) {
    Refuse("states", "must be an object of states by name");
  }
  AnimatorController controller(std::move(name));
  for (const auto& [state, v] : root["states"].items()) {
    const std::string where = "states." + state;
    // A transition could not single out a state of this name, since "from" would take it for all
    // of them.
    if (state == kAnyState) Refuse(where, "\"Any\" stands for every state in transitions");
    OnlyKeys(v, {"loop", "tracks", "comment"}, where);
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
  if (root.contains("transitions")) {
    const Json& transitions = root["transitions"];
    if (!transitions.is_array()) Refuse("transitions", "must be a list");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      controller.AddTransition(
          ReadTransition(transitions[i], controller, "transitions[" + std::to_string(i) + "]"));
    }
  }
  return controller;
}

}  // namespace

// `error` must point to a string: it is written without a null check on failure, and left
// untouched on success.
std::optional<AnimatorController> AnimatorControllerFile::Read(const std::filesystem::path& file,
                                                               std::string name,
                                                               std::string* error) {
  // Built before `name` is moved into ReadController, because the handlers below still need it.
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
