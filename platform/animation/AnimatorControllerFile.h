#pragma once
// Controllers written as files, assets/animations/<Name>.json, for rigs whose poses are data:
//
//   {"states": {
//     "Walk": {"loop": true, "tracks": [
//       {"path": "Hips", "property": "LocalPosition",
//        "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 0.1, 0]}]}]}}}
//
// "property" is LocalPosition, LocalEulerAngles or LocalScale; "path" may be left out for the
// animator's own object; "loop" defaults to false. A file that is wrong is refused whole, with
// a message naming the file and the place in it.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace klonkeroo {

class AnimatorControllerFile {
 public:
  // The controller in `file`, named `name` (its path below animations/, without ".json");
  // nothing, with `error` set, when it can't be read.
  static std::optional<AnimatorController> Read(const std::filesystem::path& file,
                                                std::string name, std::string* error);
};

}  // namespace klonkeroo
