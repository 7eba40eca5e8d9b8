#pragma once
// Controllers by name, so that scene and prefab data can name the one an animator plays (the
// clips themselves are built in code). A controller added again under the same name replaces
// the old one for animators that look it up afterwards; those already playing keep theirs.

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
  // Null for a name never added.
  std::shared_ptr<const AnimatorController> Find(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _byName;
};

}  // namespace klonkeroo
