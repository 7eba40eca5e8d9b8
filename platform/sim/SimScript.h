#pragma once
// A headless run's script: timed pointer input and UI clicks, as a JSON array of steps, each
// applied in the first frame whose unscaled time is at least `t`:
//   {"t":0.5,"pointer":"down","x":540,"y":700}   {"t":0.6,"pointer":"move","x":600,"y":800}
//   {"t":0.7,"pointer":"up"}   {"t":1,"click":"Canvas/StartButton"}   {"t":1,"tap":[540,960]}
// Screen pixels, origin bottom-left.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace klonkeroo {

struct ScriptStep {
  enum class Kind { PointerDown, PointerMove, PointerUp, Click, Tap };
  double Time = 0.0;
  Kind Type = Kind::PointerMove;
  Vector2 Position;
  bool HasPosition = false;
  std::string Target;  // Click: hierarchy path or unique name
};

struct SimScript {
  std::vector<ScriptStep> Steps;  // ordered by time; steps of equal time keep the file's order
};

struct SimScriptResult {
  SimScript Script;
  std::string Error;  // names the file and the step; empty when it loaded
};

SimScriptResult LoadSimScript(const std::filesystem::path& file);
SimScriptResult ParseSimScript(const std::string& text, const std::string& label);

}  // namespace klonkeroo
