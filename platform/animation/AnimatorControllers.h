#pragma once
// Controllers by name, so that scene and prefab data can name the one an animator plays.
// A controller is either added in code or, failing that, read from the running engine's
// assets/animations/<Name>.json (see AnimatorControllerFile) the first time it is asked for;
// a file that is refused is reported once as an engine error and its name finds nothing.
// Adding a controller under a name again replaces it for animators that look it up afterwards;
// those already playing keep theirs.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace klonkeroo {

class AnimatorControllers {
 public:
  static AnimatorControllers& Global();

  std::shared_ptr<const AnimatorController> Add(AnimatorController controller);
  // Null for a name neither added nor found as a usable file.
  std::shared_ptr<const AnimatorController> Find(std::string_view name);
  // Changes whenever a controller is added, so holders of a lookup know to look again.
  std::uint64_t Generation() const { return _generation; }

 private:
  std::shared_ptr<const AnimatorController> FromFile(std::string_view name);

  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _byName;
  // By file path, since engines over different assets folders may share names; null for a
  // file that was refused or is missing.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _files;
  std::uint64_t _generation = 0;
};

}  // namespace klonkeroo
