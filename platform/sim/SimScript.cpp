/*
 * Turns the JSON text of a script into a list of steps ordered by time. LoadSimScript reads the
 * file and passes its text to ParseSimScript, which has ReadStep check and fill one step at a
 * time. The first problem ends the work with a message naming the file and, where there is one,
 * the step. The result may then hold the steps read before it, so Error must be looked at first.
 */
#include "platform/sim/SimScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace klonkeroo {
namespace {

using json = nlohmann::json;

bool Finite(const json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// Screen positions, in pixels: well beyond any screen, but far from where arithmetic with them
// (aim angles, squared distances) would overflow a float.
constexpr double kMaxCoordinate = 100000.0;

bool OnAnyScreen(const json& v) {
  return Finite(v) && std::fabs(v.get<double>()) <= kMaxCoordinate;
}

std::string ReadStep(const json& step, ScriptStep& out) {
  if (!step.is_object()) return "a step must be an object";
  // The order of the tests matters: reading a missing key of a const JSON object is undefined, and
  // get<double>() throws on a value that is not a number.
  if (!step.contains("t") || !Finite(step["t"]) || step["t"].get<double>() < 0 ||
      step["t"].get<double>() > 1e9) {
    return "needs \"t\": a time in seconds, from 0 to 1e9";
  }
  out.Time = step["t"].get<double>();
  // A step with both "click" and "tap" counts 2 and one with neither counts 0; both are refused.
  const int actions = static_cast<int>(step.contains("pointer")) +
                      static_cast<int>(step.contains("click")) +
                      static_cast<int>(step.contains("tap"));
  if (actions != 1) return "needs exactly one of \"pointer\", \"click\" or \"tap\"";
  // A misspelt key is reported instead of being ignored.
  for (auto it = step.begin(); it != step.end(); ++it) {
    static const char* kKeys[] = {"t", "pointer", "click", "tap", "x", "y"};
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) {
      return "unknown key \"" + it.key() + "\"";
    }
  }
  if (step.contains("pointer")) {
    const json& kind = step["pointer"];
    if (kind == "down")
      out.Type = ScriptStep::Kind::PointerDown;
    else if (kind == "move")
      out.Type = ScriptStep::Kind::PointerMove;
    else if (kind == "up")
      out.Type = ScriptStep::Kind::PointerUp;
    else
      return "\"pointer\" must be \"down\", \"move\" or \"up\"";
    // Only "up" may leave the position out; HasPosition then stays false.
    const bool hasX = step.contains("x"), hasY = step.contains("y");
    if (hasX != hasY) return "give both \"x\" and \"y\"";
    if (hasX) {
      if (!OnAnyScreen(step["x"]) || !OnAnyScreen(step["y"])) {
        return "\"x\" and \"y\" must be numbers of pixels from -100000 to 100000";
      }
      out.Position = {step["x"].get<float>(), step["y"].get<float>()};
      out.HasPosition = true;
    } else if (out.Type != ScriptStep::Kind::PointerUp) {
      return "pointer down and move need \"x\" and \"y\"";
    }
    return {};
  }
  if (step.contains("x") || step.contains("y")) return "\"x\" and \"y\" belong to pointer steps";
  if (step.contains("click")) {
    if (!step["click"].is_string() || step["click"].get<std::string>().empty()) {
      return "\"click\" must be the path or name of a UI object";
    }
    out.Type = ScriptStep::Kind::Click;
    out.Target = step["click"].get<std::string>();
    return {};
  }
  // Present for certain: there is exactly one action, and the other two have returned above.
  const json& tap = step["tap"];
  if (!tap.is_array() || tap.size() != 2 || !OnAnyScreen(tap[0]) || !OnAnyScreen(tap[1])) {
    return "\"tap\" must be [x, y], in pixels from -100000 to 100000";
  }
  out.Type = ScriptStep::Kind::Tap;
  out.Position = {tap[0].get<float>(), tap[1].get<float>()};
  out.HasPosition = true;
  return {};
}

}  // namespace

SimScriptResult ParseSimScript(const std::string& text, const std::string& label) {
  SimScriptResult result;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so it has to be caught first.
    result.Error = label + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
    return result;
  } catch (const json::exception&) {
    // The parser refuses a number beyond a double (1e999) with an error of its own kind.
    result.Error = label + ": holds a number too large to be a time or a place";
    return result;
  }
  if (!root.is_array()) {
    result.Error = label + ": a script is a JSON array of steps";
    return result;
  }
  for (std::size_t i = 0; i < root.size(); ++i) {
    ScriptStep step;
    if (std::string problem = ReadStep(root[i], step); !problem.empty()) {
      // Steps count from 0 in the file's order, since sorting comes later.
      result.Error = label + ": step " + std::to_string(i) + ": " + problem;
      return result;
    }
    result.Script.Steps.push_back(step);
  }
  // Stable, so a "down" and an "up" at the same time stay in the order written.
  std::stable_sort(result.Script.Steps.begin(), result.Script.Steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.Time < b.Time; });
  return result;
}

SimScriptResult LoadSimScript(const std::filesystem::path& file) {
  // Binary mode leaves line ends alone, so the byte in an error message matches the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SimScriptResult result;
    result.Error = file.string() + ": cannot be read";
    return result;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseSimScript(buffer.str(), file.string());
}

}  // namespace klonkeroo
