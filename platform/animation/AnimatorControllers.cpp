#include "platform/animation/AnimatorControllers.h"

#include <utility>

namespace klonkeroo {

AnimatorControllers& AnimatorControllers::Global() {
  static AnimatorControllers controllers;
  return controllers;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Add(
    AnimatorController controller) {
  auto shared = std::make_shared<const AnimatorController>(std::move(controller));
  _byName.insert_or_assign(shared->Name(), shared);
  return shared;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

}  // namespace klonkeroo
