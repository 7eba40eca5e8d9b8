#pragma once
// Controllers written as files, assets/animations/<Name>.json, for rigs whose poses are data:
//
//   {"states": {
//     "Idle 1": {"loop": true, "tracks": [...]},
//     "Walk": {"loop": true, "tracks": [
//       {"path": "Hips", "property": "LocalPosition",
//        "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 0.1, 0]}]}]},
//     "Attack": {"tracks": [...]}},
//    "transitions": [
//     {"from": "Any", "except": ["Attack"], "to": "Walk", "when": [{"bool": "Walk", "is": true}]},
//     {"from": "Any", "except": ["Attack", "Walk"], "to": "Idle 1",
//      "when": [{"int": "Idle", "equals": 1}]},
//     {"from": ["Attack"], "to": "Walk", "when": [{"bool": "Walk", "is": true}], "exitTime": 1}]}
//
// "property" is LocalPosition, LocalEulerAngles or LocalScale; "path" may be left out for the
// animator's own object; "loop" defaults to false. Transitions (see AnimatorTransition) are
// tried in their order in the file. "from" is "Any", a state or a list of states; "except"
// only goes with "Any"; "when" lists conditions that must all hold, each an int parameter that
// "equals" or "notEquals" a whole number, or a bool parameter that "is" true or false; "when"
// and "exitTime" may be left out. Every state named must be one of the file's, and none may
// be called "Any". "comment" is allowed at the top, in a state and in a transition. A file that
// is wrong is refused whole, with a message naming the file and the place in it.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace klonkeroo {

class AnimatorControllerFile {
 public:
  // The controller in `file`, named `name` (its path below animations/, without ".json");
  // nothing, with `error` set, when it can't be read.
  static std::optional<AnimatorController> Read(const std::filesystem::path& file, std::string name,
                                                std::string* error);
};

}  // namespace klonkeroo
