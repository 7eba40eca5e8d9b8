#pragma once
// Registers the animation components with the type registry; safe to call more than once.

namespace klonkeroo {

void RegisterAnimationTypes();

}  // namespace klonkeroo
